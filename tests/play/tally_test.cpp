// The player's record: its file's text read back, what reading refuses,
// which count a finished game adds to, and the lines the end shows.
#include "play/tally.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "play/language.h"
#include "support/temp_folder.h"

namespace {

// Compares the three counts one by one, since the tests need field-by-field equality of a Score.
bool sameScore(const Score &a, const Score &b) {
    return a.wins == b.wins && a.draws == b.draws && a.losses == b.losses;
}

// Level L sits at levels[L - 1], so the loop walks every level from levelMin to levelMax through
// that offset before comparing the two-player score.
bool sameTally(const Tally &a, const Tally &b) {
    for (int level = levelMin; level <= levelMax; level++)
        if (!sameScore(a.levels[level - 1], b.levels[level - 1]))
            return false;
    return sameScore(a.twoPlayers, b.twoPlayers);
}

// Each level gets different counts (level 2 is 2, 20, 200), so a line read into the wrong level or
// fields read in the wrong order fails the comparison. The two-player loss count 999999999 is the
// largest the reader takes: 1000000000 is refused below.
Tally sample() {
    Tally tally;
    for (int level = levelMin; level <= levelMax; level++)
        tally.levels[level - 1] = Score{level, 10 * level, 100 * level};
    tally.twoPlayers = Score{7, 0, 999999999};
    return tally;
}

TEST(Tally, TextReadsBackAsItWasWritten) {
    Tally read;
    RecordError error;
    ASSERT_TRUE(readTally(tallyText(sample()), &read, &error)) << error.line << ": " << error.what;
    EXPECT_TRUE(sameTally(read, sample()));
}

// The input has a blank CRLF line, a comment, two-players ahead of a level, a tab between name and
// counts and trailing spaces. Levels never named stay zero, so the expected Tally is a default one
// with only level 4 (levels[3]) and two-players set.
TEST(Tally, ReadingToleratesOrderCommentsCrlfAndLinesLeftOut) {
    Tally read;
    RecordError error;
    ASSERT_TRUE(readTally("\r\n# mine\r\ntwo-players 1 2 3\r\n  level-4\t0 0 9  \r\n", &read, &error))
        << error.line << ": " << error.what;
    Tally want;
    want.twoPlayers = Score{1, 2, 3};
    want.levels[3] = Score{0, 0, 9};
    EXPECT_TRUE(sameTally(read, want));
}

TEST(Tally, ReadingRefusesWhatIsNotATallyWithItsLine) {
    const struct {
        const char *text;
        int line;
        const char *what;
    } cases[] = {
        {"level-1 1 2 3\nlevel-6 1 2 3\n", 2, "not a line of a player's record"},
        {"level-0 1 2 3\n", 1, "not a line of a player's record"},
        {"wins 1 2 3\n", 1, "not a line of a player's record"},
        {"level-2 1 2 3\n\nlevel-2 0 0 0\n", 3, "'level-2' a second time"},
        {"two-players 1 2\n", 1, "'two-players' needs three counts of games"},
        {"level-3 1 2 3 4\n", 1, "'level-3' needs three counts of games"},
        {"level-3 1 -2 3\n", 1, "'level-3' needs three counts of games"},
        {"level-3 1 2 1000000000\n", 1, "'level-3' needs three counts of games"},
        {"level-3 1 2 3x\n", 1, "'level-3' needs three counts of games"},
        {"level-3 1 2 3\n\x89PNG\r\n", 2, "not a line of a player's record"},
    };
    // A fresh Tally for each case, so one case's partly read counts can't reach the next.
    for (const auto &c : cases) {
        Tally read;
        RecordError error;
        EXPECT_FALSE(readTally(c.text, &read, &error)) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_EQ(error.what, c.what) << c.text;
    }
}

TEST(Tally, AGameCountsOnceWhereItsOpponentAndResultSay) {
    // Against the computer the person's side is the other one; for two
    // players (level 0) the score is red's.
    const struct {
        int level, computerSide;
        Outcome outcome;
        Score want;
    } cases[] = {
        {3, 1, blackWon, {1, 0, 0}},  {3, 1, redWon, {0, 0, 1}},  {3, 0, redWon, {1, 0, 0}},
        {3, 0, blackWon, {0, 0, 1}},  {1, 0, drawn, {0, 1, 0}},   {5, 1, drawn, {0, 1, 0}},
        {0, noSide, redWon, {1, 0, 0}}, {0, noSide, blackWon, {0, 0, 1}},
        {0, noSide, drawn, {0, 1, 0}},
    };
    // Example: level 3 with the computer on side 1 leaves the person on side 0, black's side. So
    // blackWon adds a win, {1, 0, 0}, to levels[2].
    for (const auto &c : cases) {
        Tally tally;
        countResult(&tally, c.level, c.computerSide, c.outcome);
        Tally want;
        (c.level == 0 ? want.twoPlayers : want.levels[c.level - 1]) = c.want;
        EXPECT_TRUE(sameTally(tally, want)) << c.level << " " << c.computerSide << " " << c.outcome;
    }
}

TEST(Tally, TheOutcomeOfAMatchIsALossForTheSideToMove) {
    int deal[boardCells];
    for (int cell = 0; cell < boardCells; cell++)
        deal[cell] = cell;  // a1 holds id 0, black's general
    // Each outcome gets a new Match from the same deal, so the draw and the resignation each start
    // from the single opening flip.
    for (Outcome want : {blackWon, drawn}) {
        Match match(deal, twoPlayers);
        match.play(Move{moveFlip, 0, 0});  // black opens: red is to move, and gives up
        if (want == drawn)
            match.agreeDraw();
        else
            match.giveUp();
        EXPECT_EQ(outcomeOf(match), want);
    }
}

// useLanguage sets a shared language, and this test leaves it on English. The two-player line
// reads wins as red's and losses as black's.
TEST(Tally, LinesAsTheEndAndStatsShowThem) {
    Tally tally;
    tally.levels[2] = Score{5, 2, 1};
    tally.twoPlayers = Score{3, 1, 2};
    useLanguage(Language::traditional);
    EXPECT_EQ(levelLine(tally, 3), "你對第3級：5勝2和1負");
    EXPECT_EQ(twoPlayersLine(tally), "雙人對局：紅3勝 黑2勝 1和");
    useLanguage(Language::english);
    EXPECT_EQ(levelLine(tally, 3), "You against level 3: 5 won, 2 drawn, 1 lost");
    EXPECT_EQ(twoPlayersLine(tally), "Two players: red won 3, black won 2, 1 drawn");
}

// The tally starts as sample() so the test can see a missing file clear it to an empty Tally and
// still return true.
TEST(Tally, LoadingAMissingFileIsAnEmptyTallyAndABadOneSaysWhereItIsWrong) {
    TempFolder folder;
    std::string path = (folder.path() / "stats").string(), why;
    Tally tally = sample();
    EXPECT_TRUE(loadTally(path, &tally, &why)) << why;
    EXPECT_TRUE(sameTally(tally, Tally()));

    // The temporary stream is closed at the end of this statement, so loadTally reads the whole
    // file. The error is the path, then the 1-based line, then what the reader said.
    std::ofstream(path, std::ios::binary) << "level-1 1 1 1\nlevel-9 0 0 0\n";
    EXPECT_FALSE(loadTally(path, &tally, &why));
    EXPECT_EQ(why, path + ":2: not a line of a player's record");
}

}  // namespace
