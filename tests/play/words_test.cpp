// Moves in words in each language and with either look of the pieces: the
// computer's, a hint's (which never names what a flip would show) and the
// move list's, short enough for its rows; chains and rushes told as such;
// the draws of olympiad at the end.
#include "play/describe.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "play/areas.h"
#include "play/messages.h"
#include "support/random_games.h"

namespace {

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

// Columns on the screen: a character of three or four UTF-8 bytes (the
// Chinese ones and the full-width labels) two, any other one.
int columns(const std::string &text) {
    int total = 0;
    for (size_t i = 0; i < text.size();) {
        unsigned char b = (unsigned char)text[i];
        int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        total += n >= 3 ? 2 : 1;
        i += n;
    }
    return total;
}

TEST(Words, EachKindOfMoveInEachLanguage) {
    Game game = position();
    ASSERT_EQ(game.turn, 0);
    // The words tell whatever move they are given, legal or not.
    Move flip{moveFlip, 17, 17}, step{moveStep, 0, 1}, capture{moveCapture, 8, 16};
    struct Case {
        Language language;
        PieceStyle pieces;
        Move move;
        const char *computer, *hint, *listed;
    } cases[] = {
        {Language::traditional, PieceStyle::glyphs, flip, "電腦翻開ｂ３的仕", "提示：翻開ｂ３",
         "黑翻開ｂ３的仕"},
        {Language::traditional, PieceStyle::glyphs, step, "電腦的將從ａ１走到ｂ１",
         "提示：將從ａ１走到ｂ１", "黑將ａ１走到ｂ１"},
        {Language::traditional, PieceStyle::glyphs, capture, "電腦的馬從ａ２吃掉ａ３的帥",
         "提示：馬從ａ２吃掉ａ３的帥", "黑馬ａ２吃ａ３帥"},
        {Language::simplified, PieceStyle::glyphs, capture, "电脑的马从ａ２吃掉ａ３的帅",
         "提示：马从ａ２吃掉ａ３的帅", "黑马ａ２吃ａ３帅"},
        {Language::english, PieceStyle::letters, flip, "The computer flipped G at b3.",
         "Hint: flip b3.", "Black flip b3 G"},
        {Language::english, PieceStyle::letters, step, "The computer moved k from a1 to b1.",
         "Hint: move k from a1 to b1.", "Black k a1-b1"},
        {Language::english, PieceStyle::letters, capture,
         "The computer's n at a2 took K at a3.", "Hint: with n at a2 take K at a3.",
         "Black n a2xa3 K"},
        {Language::english, PieceStyle::glyphs, capture, "The computer's 馬 at a2 took 帥 at a3.",
         "Hint: with 馬 at a2 take 帥 at a3.", "Black 馬 a2xa3 帥"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.listed);
        useLanguage(c.language);
        usePieces(c.pieces);
        EXPECT_EQ(describeComputerMove(game, c.move), c.computer);
        EXPECT_EQ(describeHint(game, c.move), c.hint);
        std::string listed = describePly(Ply{game, c.move});
        EXPECT_EQ(listed, c.listed);
        EXPECT_LE(columns(listed), listWidth - 5);  // after the move's number
    }
}

// A chain names each piece it takes, and the list how many; a chariot's
// move past the next cell is a rush, one to the next cell is not.
TEST(Words, ChainsAndRushes) {
    useLanguage(Language::traditional);
    usePieces(PieceStyle::glyphs);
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
        EXPECT_EQ(describeComputerMove(game, c.move), c.computer);
        EXPECT_EQ(describeHint(game, c.move), c.hint);
        std::string listed = describePly(Ply{game, c.move});
        EXPECT_EQ(listed, c.listed);
        EXPECT_LE(columns(listed), listWidth - 5);
    }
}

// The draws only olympiad has, told as such at the end of a game.
TEST(Words, OlympiadsDrawsAtTheEnd) {
    useLanguage(Language::traditional);
    const RuleSet olympiad{baseOlympiad, 0};
    std::string quiet, repetition;
    for (unsigned seed = 1; seed < 1000 && (quiet.empty() || repetition.empty()); seed++) {
        Match match(dealtGame(seed).piece, twoPlayers, 0, olympiad);
        std::mt19937 random(seed);
        while (!match.over())
            match.play(randomMove(match.game(), random));
        if (match.ended() == endedQuietPlies)
            quiet = endText(match);
        else if (match.ended() == endedRepetition)
            repetition = endText(match);
    }
    EXPECT_EQ(quiet, "連續180步沒有翻棋或吃子，和局。");
    EXPECT_EQ(repetition, "同一局面第三次出現，和局。");
}

}  // namespace
