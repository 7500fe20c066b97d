// The match's actions as plain functions, without a terminal: take-back
// and redo, a give-up or draw taken back alone, the computer's side and
// the last move.
#include "play/model.h"

#include <gtest/gtest.h>

#include <cstring>

#include "game/pieces.h"

namespace {

bool sameGame(const Game &a, const Game &b) {
    return std::memcmp(a.piece, b.piece, sizeof a.piece) == 0 &&
           std::memcmp(a.faceUp, b.faceUp, sizeof a.faceUp) == 0 && a.turn == b.turn &&
           a.quietMoves == b.quietMoves && a.deadCount == b.deadCount &&
           std::memcmp(a.dead, b.dead, sizeof a.dead[0] * a.deadCount) == 0;
}

bool sameHistory(const std::vector<Ply> &a, const std::vector<Ply> &b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); i++)
        if (a[i].move.kind != b[i].move.kind || a[i].move.from != b[i].move.from ||
            a[i].move.to != b[i].move.to || !sameGame(a[i].before, b[i].before))
            return false;
    return true;
}

class MatchTest : public ::testing::Test {
protected:
    MatchTest() {
        for (int cell = 0; cell < boardCells; cell++)
            deal[cell] = (cell * 13) % boardCells;  // both sides on every row
    }

    // Plays plies legal moves, a capture when there is one.
    void play(Match &match, int plies) {
        for (int i = 0; i < plies; i++) {
            Move moves[maxMoves];
            int count = legalMoves(&match.game(), moves), pick = (i * 7) % count;
            for (int k = 0; k < count; k++)
                if (moves[k].kind == moveCapture)
                    pick = k;
            ASSERT_NE(match.play(moves[pick]), Happened::ended);
        }
    }

    int deal[boardCells];
};

TEST_F(MatchTest, UTakesBackATurnAndRBringsItBackUntilANewMove) {
    const struct {
        Opponent opponent;
        int plies;      // played before the take-backs
        size_t kept[2];  // plies left after the first U, and the second
    } cases[] = {
        {twoPlayers, 10, {9, 8}},
        {computerSecond, 10, {8, 6}},  // the person made the even plies
        {computerFirst, 11, {9, 7}},   // and here the odd ones
        {computerFirst, 10, {9, 7}},   // the computer's reply to the last is still to come
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.opponent);
        Match match(deal, c.opponent);
        play(match, c.plies);
        Game game = match.game();
        std::vector<Ply> history = match.history();
        int computerSide = match.computerSide();

        EXPECT_EQ(match.redo(), Happened::nothingToRedo);
        for (size_t kept : c.kept) {
            EXPECT_EQ(match.takeBack(), Happened::takenBack);
            EXPECT_EQ(match.history().size(), kept);
            EXPECT_TRUE(sameGame(match.game(), history[kept].before));
        }
        EXPECT_EQ(match.redo(), Happened::redone);
        EXPECT_EQ(match.history().size(), c.kept[0]);
        EXPECT_EQ(match.redo(), Happened::redone);
        EXPECT_TRUE(sameGame(match.game(), game));
        EXPECT_TRUE(sameHistory(match.history(), history));
        EXPECT_EQ(match.computerSide(), computerSide);
        EXPECT_EQ(match.redo(), Happened::nothingToRedo);
        EXPECT_EQ(match.takeBacks(), 2);  // a take-back redone was still taken

        // A new move ends what R could bring back.
        match.takeBack();
        Move moves[maxMoves];
        legalMoves(&match.game(), moves);
        match.play(moves[0]);
        EXPECT_EQ(match.redo(), Happened::nothingToRedo);
    }
}

TEST_F(MatchTest, NothingToTakeBackAtTheDealOrBeforeThePersonsFirstMove) {
    Match pair(deal, twoPlayers);
    EXPECT_EQ(pair.takeBack(), Happened::nothingToTakeBack);
    EXPECT_EQ(pair.takeBacks(), 0);
    Match versus(deal, computerFirst);
    play(versus, 1);  // the computer's opening only
    EXPECT_EQ(versus.takeBack(), Happened::nothingToTakeBack);
    EXPECT_EQ(versus.history().size(), 1u);
}

TEST_F(MatchTest, UAfterAGiveUpOrAnAgreedDrawTakesBackOnlyThat) {
    for (bool draw : {false, true}) {
        SCOPED_TRACE(draw);
        Match match(deal, computerSecond);
        play(match, 6);
        std::vector<Ply> history = match.history();
        int turn = match.game().turn;
        EXPECT_EQ(draw ? match.agreeDraw() : match.giveUp(), Happened::ended);
        EXPECT_EQ(match.ended(), draw ? endedAgreedDraw : endedGaveUp);
        EXPECT_EQ(match.winner(), draw ? noSide : 1 - turn);
        EXPECT_FALSE(match.computerToMove());

        EXPECT_EQ(match.takeBack(), Happened::takenBack);
        EXPECT_EQ(match.ended(), unfinished);
        EXPECT_TRUE(sameHistory(match.history(), history));
        EXPECT_EQ(match.game().turn, turn);
        EXPECT_EQ(match.takeBacks(), 1);
        // The next U takes back the last move and the reply as usual.
        EXPECT_EQ(match.takeBack(), Happened::takenBack);
        EXPECT_EQ(match.history().size(), 4u);
    }
}

TEST_F(MatchTest, NobodyGivesUpOrAgreesADrawBeforeTheFirstFlip) {
    Match match(deal, twoPlayers);
    EXPECT_EQ(match.giveUp(), Happened::notYet);
    EXPECT_EQ(match.agreeDraw(), Happened::notYet);
    EXPECT_FALSE(match.over());
}

TEST_F(MatchTest, TheFirstFlipSettlesTheComputersSide) {
    // a1 holds id 0, black's general: the first flip there makes its
    // flipper black.
    const struct {
        Opponent opponent;
        int computerSide;
    } cases[] = {{computerFirst, 0}, {computerSecond, 1}, {twoPlayers, noSide}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.opponent);
        Match match(deal, c.opponent);
        EXPECT_EQ(match.computerToMove(), c.opponent == computerFirst);
        EXPECT_EQ(match.play(Move{moveFlip, 0, 0}), Happened::sidesSettled);
        EXPECT_EQ(match.computerSide(), c.computerSide);
        EXPECT_EQ(match.computerToMove(), c.opponent == computerSecond);
        // Taken back to the deal, no side is settled.
        if (c.opponent != computerFirst) {
            EXPECT_EQ(match.takeBack(), Happened::takenBack);
            EXPECT_EQ(match.computerSide(), noSide);
        }
    }
}

TEST_F(MatchTest, TheLastMoveIsTheLastPlyAfterMovesTakeBacksAndRedo) {
    Match match(deal, twoPlayers);
    EXPECT_EQ(match.lastPly(), nullptr);
    play(match, 5);
    Move fifth = match.history()[4].move, fourth = match.history()[3].move;
    ASSERT_NE(match.lastPly(), nullptr);
    EXPECT_EQ(match.lastPly()->move.from, fifth.from);
    match.takeBack();
    EXPECT_EQ(match.lastPly()->move.from, fourth.from);
    EXPECT_EQ(match.lastPly()->move.to, fourth.to);
    match.redo();
    EXPECT_EQ(match.lastPly()->move.to, fifth.to);
}

TEST_F(MatchTest, EveryChangeIsCountedAndNothingElse) {
    Match match(deal, twoPlayers);
    int changes = match.changes();
    match.takeBack();  // nothing to take back
    match.redo();
    match.giveUp();    // not yet
    EXPECT_EQ(match.changes(), changes);
    play(match, 2);
    EXPECT_GT(match.changes(), changes);
    changes = match.changes();
    match.takeBack();
    EXPECT_GT(match.changes(), changes);
}

}  // namespace
