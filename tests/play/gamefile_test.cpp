// A game saved as it goes reads back as the match it was: who plays, every
// move with the game before it, the take-backs, the cursor; and an end
// saved as it was reached, which a take-back reopens.
#include "play/gamefile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "game/pieces.h"
#include <memory>

#include "record/store.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

class GameFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int cell = 0; cell < boardCells; cell++)
            deal[cell] = (cell * 13) % boardCells;  // both sides on every row
    }

    // A match of the deal, saved into dir.
    void start(Opponent opponent, int level) {
        match.reset(new Match(deal, opponent));
        file = newGameFileIn(dir.string(), deal, level, 1765560000);
    }

    void save() { EXPECT_TRUE(saveGame(file, *match)); }

    // Plays plies moves as the program does, saving after each: a capture
    // when there is one, else some other move.
    void play(int plies) {
        for (int i = 0; i < plies; i++) {
            Move moves[maxMoves];
            int count = legalMoves(&match->game(), moves), pick = (i * 7) % count;
            for (int k = 0; k < count; k++)
                if (moves[k].kind == moveCapture)
                    pick = k;
            match->play(moves[pick]);
            save();
        }
    }

    // U, as the program makes it.
    void takeBack() {
        match->takeBack();
        save();
    }

    Record saved() {
        Record record;
        std::string why;
        EXPECT_TRUE(loadRecord(file.path, &record, &why)) << why;
        return record;
    }

    TempFolder temp;
    fs::path dir = temp.path() / "games";  // not made yet
    int deal[boardCells];
    std::unique_ptr<Match> match;
    GameFile file;
};

// A record names pieces by their kind, so a game read back may hold
// another of two like pieces where the first held one: the same game.
int kind(int piece) { return piece == noPiece ? -1 : getColor(piece) * 8 + getRank(piece); }

bool sameGame(const Game &a, const Game &b) {
    for (int cell = 0; cell < boardCells; cell++)
        if (kind(a.piece[cell]) != kind(b.piece[cell]) || !a.faceUp[cell] != !b.faceUp[cell])
            return false;
    for (int i = 0; i < a.deadCount && a.deadCount == b.deadCount; i++)
        if (kind(a.dead[i]) != kind(b.dead[i]))
            return false;
    return a.turn == b.turn && a.quietMoves == b.quietMoves && a.deadCount == b.deadCount;
}

TEST_F(GameFileTest, AResumedGameIsTheTableThatWasSaved) {
    const struct {
        Opponent opponent;
        int level;
        int personParity;  // the plies made at the keyboard: even, or odd
    } cases[] = {{twoPlayers, levelDefault, -1}, {computerFirst, 2, 1}, {computerSecond, 5, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.opponent);
        fs::remove_all(dir);  // each case a folder of its own
        start(c.opponent, c.level);
        play(24);
        takeBack();
        play(5);
        ASSERT_FALSE(file.failed);

        Record record = saved();
        EXPECT_EQ(recordTermination(record), unfinished);
        Opponent opponent;
        int level = 0;
        std::string why;
        ASSERT_TRUE(recordOpponent(record, &opponent, &level, &why)) << why;
        EXPECT_EQ(opponent, c.opponent);
        if (c.opponent != twoPlayers) {
            EXPECT_EQ(level, c.level);
        }

        Match resumed = resumedMatch(record, opponent);
        const std::vector<Ply> &history = match->history();
        EXPECT_TRUE(sameGame(resumed.game(), match->game()));
        ASSERT_EQ(resumed.history().size(), history.size());
        for (size_t i = 0; i < history.size(); i++) {
            EXPECT_TRUE(sameGame(resumed.history()[i].before, history[i].before)) << i;
            EXPECT_EQ(resumed.history()[i].move.from, history[i].move.from) << i;
            EXPECT_EQ(resumed.history()[i].move.to, history[i].move.to) << i;
        }
        EXPECT_EQ(resumed.takeBacks(), 1);
        EXPECT_EQ(resumed.computerSide(), match->computerSide());
        size_t last = history.size() - 1;
        if (c.personParity >= 0 && last % 2 != (size_t)c.personParity)
            last--;
        const Move &keyed = history[last].move;
        EXPECT_EQ(keyedCell(resumed), keyed.kind == moveFlip ? keyed.from : keyed.to);
        // One file for the whole game (beside the folder's index).
        EXPECT_EQ(std::count_if(fs::directory_iterator(dir), fs::directory_iterator(),
                                [](const fs::directory_entry &entry) {
                                    return entry.is_regular_file();
                                }),
                  1);
    }
}

TEST_F(GameFileTest, AnEndIsSavedAsReachedAndATakeBackReopensTheGame) {
    start(twoPlayers, levelDefault);
    play(6);
    match->giveUp();
    save();
    Record record = saved();
    EXPECT_EQ(recordTermination(record), endedGaveUp);
    EXPECT_EQ(recordResult(record), match->game().turn == 1 ? "0-1" : "1-0");
    takeBack();
    EXPECT_EQ(recordTermination(saved()), unfinished);
    EXPECT_EQ(saved().moves.size(), 6u);  // the give-up alone was taken back
    match->agreeDraw();
    save();
    EXPECT_EQ(recordResult(saved()), "1/2-1/2");
}

TEST_F(GameFileTest, TakenBackToTheDealTheNamesStillTellWhoPlays) {
    start(computerSecond, 4);
    play(2);
    takeBack();
    Record record = saved();
    EXPECT_TRUE(record.moves.empty());
    Opponent opponent;
    int level = 0;
    std::string why;
    ASSERT_TRUE(recordOpponent(record, &opponent, &level, &why)) << why;
    EXPECT_EQ(opponent, computerSecond);
    EXPECT_EQ(level, 4);
}

TEST(RecordOpponent, NamesThatAreNoPlayersGameAreRefused) {
    const struct {
        const char *red, *black, *why;
    } cases[] = {
        {"banqi-engine level 1", "banqi-engine level 3", "both sides are banqi-engine"},
        {"banqi-engine level 6", "Player", "\"banqi-engine level 6\" is no level"},
        {"Player", "banqi-engine level x", "\"banqi-engine level x\" is no level"},
    };
    for (const auto &c : cases) {
        Record record;
        record.red = c.red;
        record.black = c.black;
        Opponent opponent;
        int level;
        std::string why;
        EXPECT_FALSE(recordOpponent(record, &opponent, &level, &why)) << c.red << " " << c.black;
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
}

}  // namespace
