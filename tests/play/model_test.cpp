// The match's actions as plain functions, without a terminal: take-back
// and redo, a give-up or draw taken back alone, the computer's side and
// the last move; a chain of captures played capture by capture, stopped
// and taken back whole; a record of each rule set resumed.
#include "play/model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "game/pieces.h"
#include "play/gamefile.h"
#include "record/record.h"
#include "rules/visible.h"
#include "support/random_games.h"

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

namespace {

const RuleSet chains{baseTaiwan, optionChain};

// A match of rules played from a seeded deal until the side to move has a
// chain of at least two captures; *chain is its longest.
Match matchBeforeAChain(const RuleSet &rules, Opponent opponent, Move *chain) {
    for (unsigned seed = 1;; seed++) {
        Game dealt = dealtGame(seed);
        Match match(dealt.piece, opponent, 0, rules);
        std::mt19937 random(seed);
        while (!match.over()) {
            Move moves[maxMoves];
            int count = legalMoves(&match.game(), moves), longest = -1;
            for (int i = 0; i < count; i++)
                if (moves[i].hops > 0 && (longest < 0 || moves[i].hops > moves[longest].hops))
                    longest = i;
            if (longest >= 0 && !match.computerToMove()) {  // the person's chain
                *chain = moves[longest];
                return match;
            }
            match.play(randomMove(match.game(), random, 0.5));
        }
    }
}

// The chain's first capture, as the keys make it.
Move firstCapture(const Move &chain) { return Move(moveCapture, chain.from, chain.landing(0)); }

TEST(MatchChain, ACaptureThatCanGoOnKeepsTheTurnUntilTheChainEnds) {
    Move chain;
    Match match = matchBeforeAChain(chains, twoPlayers, &chain);
    Game before = match.game();
    size_t plies = match.history().size();
    ASSERT_EQ(match.play(firstCapture(chain), true), Happened::chainGoesOn);
    for (int hop = 1; hop <= chain.hops; hop++) {
        SCOPED_TRACE(hop);
        EXPECT_EQ(match.chaining(), chain.landing(hop - 1));
        bool marks[boardCells];
        match.chainTargets(marks);
        EXPECT_TRUE(marks[chain.landing(hop)]);
        EXPECT_FALSE(marks[chain.from]);
        Happened happened = match.chainTo(chain.landing(hop));
        if (hop < chain.hops)
            EXPECT_EQ(happened, Happened::chainGoesOn);
        else  // the longest chain: nothing is left to take
            EXPECT_NE(happened, Happened::chainGoesOn);
    }
    // One ply, the whole chain, as the rules play it.
    EXPECT_EQ(match.chaining(), -1);
    ASSERT_EQ(match.history().size(), plies + 1);
    EXPECT_TRUE(sameMove(match.history().back().move, chain));
    Game played = before;
    applyMove(&played, chain);
    EXPECT_TRUE(sameGame(match.game(), played));
    EXPECT_EQ(match.game().quietMoves, 0);
}

TEST(MatchChain, SpaceOnThePieceStopsTheChainAfterAnyCapture) {
    Move chain;
    Match match = matchBeforeAChain(chains, twoPlayers, &chain);
    Game before = match.game();
    ASSERT_EQ(match.play(firstCapture(chain), true), Happened::chainGoesOn);
    EXPECT_FALSE(match.computerToMove());
    EXPECT_NE(match.endChain(), Happened::chainGoesOn);
    EXPECT_EQ(match.chaining(), -1);
    EXPECT_TRUE(sameMove(match.history().back().move, firstCapture(chain)));
    EXPECT_EQ(match.game().turn, 1 - before.turn);
    bool marks[boardCells];
    match.chainTargets(marks);
    for (bool mark : marks)
        EXPECT_FALSE(mark);
    // Under rules without chains, or a whole move played as one, the turn
    // ends with the capture.
    Match whole = matchBeforeAChain(chains, twoPlayers, &chain);
    EXPECT_NE(whole.play(firstCapture(chain)), Happened::chainGoesOn);
    EXPECT_EQ(whole.chaining(), -1);
}

TEST(MatchChain, UTakesBackTheWholeChainEvenWhileItGoesOn) {
    for (Opponent opponent : {twoPlayers, computerSecond, computerFirst}) {
        SCOPED_TRACE(opponent);
        Move chain;
        Match match = matchBeforeAChain(chains, opponent, &chain);
        Game before = match.game();
        size_t plies = match.history().size();
        ASSERT_EQ(match.play(firstCapture(chain), true), Happened::chainGoesOn);
        match.chainTo(chain.landing(1));  // the chain may go on or be over
        ASSERT_EQ(match.takeBack(), Happened::takenBack);
        EXPECT_EQ(match.chaining(), -1);
        EXPECT_LE(match.history().size(), plies);
        if (opponent == twoPlayers) {
            EXPECT_EQ(match.history().size(), plies);
            EXPECT_TRUE(sameGame(match.game(), before));
        }
    }
}

// A match saved as banqi-play saves it, read back and resumed: the rule
// set and a chain come back as they were.
TEST(MatchChain, ARecordBringsBackTheRulesAndTheChain) {
    const RuleSet sets[] = {RuleSet(), RuleSet{baseOlympiad, 0}, chains,
                            RuleSet{baseTaiwan, optionRush},
                            RuleSet{baseOlympiad, optionChain | optionRush}};
    for (const RuleSet &rules : sets) {
        SCOPED_TRACE(ruleSetText(rules));
        Move chain;
        Match match(dealtGame(1).piece, twoPlayers, 0, rules);
        if (rules.has(optionChain)) {
            match = matchBeforeAChain(rules, twoPlayers, &chain);
            match.play(chain);
        } else {
            std::mt19937 random(3);
            for (int i = 0; i < 40 && !match.over(); i++)
                match.play(randomMove(match.game(), random, 0.5));
        }
        Record record;
        record.rules = match.game().rules;
        for (int cell = 0; cell < boardCells; cell++)
            record.deal[cell] = match.history().front().before.piece[cell];
        for (const Ply &ply : match.history())
            record.moves.push_back(ply.move);
        Record read;
        RecordError error;
        ASSERT_TRUE(readRecord(recordText(record), &read, &error)) << error.what;
        Match resumed = resumedMatch(read, twoPlayers);
        EXPECT_EQ(resumed.game().rules, rules);
        ASSERT_EQ(resumed.history().size(), match.history().size());
        for (size_t i = 0; i < match.history().size(); i++)
            EXPECT_TRUE(sameMove(resumed.history()[i].move, match.history()[i].move)) << i;
        // The record names kinds, not which of a kind's ids lies where.
        Visible a = visibleFrom(resumed.game()), b = visibleFrom(match.game());
        EXPECT_TRUE(std::equal(a.cell, a.cell + boardCells, b.cell));
        EXPECT_EQ(a.turn, b.turn);
        EXPECT_EQ(a.quietMoves, b.quietMoves);
    }
}

}  // namespace
