// Moves in words: the computer's, a hint's (which never names what a flip
// would show) and the move list's, short enough for its rows; chains and
// rushes told as such; the draws of olympiad at the end.
#include "play/describe.h"

#include <iconv.h>

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "support/random_games.h"

namespace {

std::string toUtf8(const std::string &big5) {
    iconv_t cd = iconv_open("UTF-8", "BIG5");
    EXPECT_NE(cd, (iconv_t)-1);
    std::string out(big5.size() * 2 + 1, '\0');
    char *in = const_cast<char *>(big5.data());
    char *o = &out[0];
    size_t inLeft = big5.size(), outLeft = out.size();
    size_t r = iconv(cd, &in, &inLeft, &o, &outLeft);
    iconv_close(cd);
    out.resize(out.size() - outLeft);
    return r == (size_t)-1 ? "<invalid>" : out;
}

// Black ids in order on rows 1-2 (a1 the general, a2 a horse), red ones
// on rows 3-4 (a3 the general, b3 an advisor); a1, a2 and a3 face up,
// black to move.
Game position() {
    int deal[boardCells];
    for (int cell = 0; cell < boardCells; cell++)
        deal[cell] = cell;
    Game game;
    newGame(&game, deal);
    for (int cell : {16, 0, 8})
        applyMove(&game, Move{moveFlip, cell, cell});
    return game;
}

TEST(Words, EachKindOfMoveForTheComputerTheHintAndTheList) {
    Game game = position();
    ASSERT_EQ(game.turn, 0);
    // The words tell whatever move they are given, legal or not.
    Move flip{moveFlip, 17, 17}, step{moveStep, 0, 1}, capture{moveCapture, 8, 16};
    struct Case {
        Move move;
        const char *computer, *hint, *listed;
    } cases[] = {
        {flip, "電腦翻開ｂ３的仕", "提示：翻開ｂ３", "黑翻開ｂ３的仕"},
        {step, "電腦的將從ａ１走到ｂ１", "提示：將從ａ１走到ｂ１", "黑將ａ１走到ｂ１"},
        {capture, "電腦的馬從ａ２吃掉ａ３的帥", "提示：馬從ａ２吃掉ａ３的帥", "黑馬ａ２吃ａ３帥"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.listed);
        EXPECT_EQ(toUtf8(describeComputerMove(game, c.move)), c.computer);
        EXPECT_EQ(toUtf8(describeHint(game, c.move)), c.hint);
        std::string listed = describePly(Ply{game, c.move});
        EXPECT_EQ(toUtf8(listed), c.listed);
        EXPECT_LE(listed.size(), 2u * moveListGlyphs);
    }
}

// A chain names each piece it takes, and the list how many; a chariot's
// move past the next cell is a rush, one to the next cell is not.
TEST(Words, ChainsAndRushes) {
    Game game = position();
    Move chain{moveCapture, 8, 17};
    chain.hops = 1;
    chain.via[0] = 16;
    struct Case {
        Move move;
        const char *computer, *hint, *listed;
    } cases[] = {
        {chain, "電腦的馬從ａ２吃掉ａ３的帥，再吃掉ｂ３的仕", "提示：馬從ａ２吃掉ａ３的帥，再吃掉ｂ３的仕",
         "黑馬ａ２連吃2子"},
        {Move{moveStep, 5, 29}, "電腦的車從ｆ１直衝到ｆ４", "提示：車從ｆ１直衝到ｆ４", "黑車ｆ１衝ｆ４"},
        {Move{moveCapture, 5, 21}, "電腦的車從ｆ１直衝吃掉ｆ３的硨", "提示：車從ｆ１直衝吃掉ｆ３的硨",
         "黑車ｆ１衝ｆ３硨"},
        {Move{moveStep, 5, 13}, "電腦的車從ｆ１走到ｆ２", "提示：車從ｆ１走到ｆ２", "黑車ｆ１走到ｆ２"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.listed);
        EXPECT_EQ(toUtf8(describeComputerMove(game, c.move)), c.computer);
        EXPECT_EQ(toUtf8(describeHint(game, c.move)), c.hint);
        std::string listed = describePly(Ply{game, c.move});
        EXPECT_EQ(toUtf8(listed), c.listed);
        EXPECT_LE(listed.size(), 2u * moveListGlyphs);
    }
}

// The draws only olympiad has, told as such at the end of a game.
TEST(Words, OlympiadsDrawsAtTheEnd) {
    const RuleSet olympiad{baseOlympiad, 0};
    std::string quiet, repetition;
    for (unsigned seed = 1; seed < 1000 && (quiet.empty() || repetition.empty()); seed++) {
        Match match(dealtGame(seed).piece, twoPlayers, 0, olympiad);
        std::mt19937 random(seed);
        while (!match.over())
            match.play(randomMove(match.game(), random));
        if (match.ended() == endedQuietPlies)
            quiet = toUtf8(endText(match));
        else if (match.ended() == endedRepetition)
            repetition = toUtf8(endText(match));
    }
    EXPECT_EQ(quiet, "連續180步沒有翻棋或吃子，和局。");
    EXPECT_EQ(repetition, "同一局面第三次出現，和局。");
}

}  // namespace
