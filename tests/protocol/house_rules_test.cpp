// banqi-engine's Rules option: setting it, refusing an unknown one, chains
// in position and legal, the quiet limit and the repetition a game's moves
// carry, and the longest game a line holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <sstream>

#include "protocol/session.h"
#include "rules/notation.h"

namespace {

// Each run clears out first and returns only that input's answer lines. session is kept between
// calls, so options and position carry over from one run to the next.
class RulesSession : public ::testing::Test {
protected:
    std::vector<std::string> run(const std::string &input) {
        out.str("");
        std::istringstream in(input);
        runSession(in, session);
        std::vector<std::string> lines;
        std::istringstream answer(out.str());
        for (std::string line; std::getline(answer, line);)
            lines.push_back(line);
        return lines;
    }

    std::ostringstream out;
    Engine engine;
    // Declared after engine and out, so both exist before session is built from them.
    Session session{engine, out, SessionSettings{"1.0", 2}};
};

// Red's horse on a1 with two black soldiers beside it, black's general far.
const char *const twoSoldiers = "position Npp5/8/8/7k r 0 KGGMMRRNCCPPPPPggmmrrnnccppp";

// Without the chain option, a1b1c1 is an error. With chain+taiwan it is legal, and legal lists it
// right after its one-hop prefix a1b1.
TEST_F(RulesSession, ChainsComeWithTheChainOptionAndEachPrefixIsListed) {
    EXPECT_EQ(run(std::string(twoSoldiers) + "\nlegal\n"),
              (std::vector<std::string>{"legal a1b1 a1a2"}));
    EXPECT_EQ(run(std::string(twoSoldiers) + " moves a1b1c1\n")[0].compare(0, 6, "error "), 0);
    EXPECT_TRUE(run("setoption name rules value chain+taiwan\n").empty());
    EXPECT_EQ(run(std::string(twoSoldiers) + "\nlegal\n"),
              (std::vector<std::string>{"legal a1b1 a1b1c1 a1a2"}));
    EXPECT_TRUE(run(std::string(twoSoldiers) + " moves a1b1c1\n").empty());
    // Cells count along a row first, so c1 is cell 2. Ending a chain of captures there resets the
    // quiet count to 0.
    EXPECT_EQ(session.position().cell[2], kindOf(1, horseRank));
    EXPECT_EQ(session.position().quietMoves, 0);
}

// The position is set under olympiad with 120 quiet moves, which is above taiwan's limit of 50. So
// if a refused rule set fell back to another one, the rules or the count would change.
TEST_F(RulesSession, AnUnknownRuleSetIsRefusedAndChangesNothing) {
    run("setoption name Rules value olympiad\nposition K7/8/8/7k r 120 "
        "GGMMRRNNCCPPPPPggmmrrnnccppppp\n");
    Visible before = session.position();
    for (const char *bad : {"olympiad+blitz", "chain", "taiwan+olympiad", "taiwan+rush+rush"}) {
        std::vector<std::string> lines = run(std::string("setoption name Rules value ") + bad + "\n");
        ASSERT_EQ(lines.size(), 1u) << bad;
        EXPECT_EQ(lines[0].compare(0, 6, "error "), 0) << lines[0];
        EXPECT_NE(lines[0].find("taiwan, olympiad; options chain, rush"), std::string::npos)
            << lines[0];
    }
    EXPECT_EQ(session.position().quietMoves, before.quietMoves);
    EXPECT_EQ(session.position().rules, before.rules);
}

// Under the default taiwan rules, 51 is refused. Olympiad allows 179, and one more quiet step,
// a1a2, reaches 180 and ends the game. go and legal then give the end line before their empty
// answer.
TEST_F(RulesSession, TheQuietCountGoesUpToTheRuleSetsLimit) {
    const std::string rest = " GGMMRRNNCCPPPPPggmmrrnnccppppp\n";
    EXPECT_EQ(run("position K7/8/8/7k r 51" + rest)[0],
              "error the quiet-move count is not a number from 0 to 50");
    run("setoption name Rules value olympiad\n");
    EXPECT_TRUE(run("position K7/8/8/7k r 179" + rest).empty());
    EXPECT_EQ(run("legal\n").size(), 1u);
    // substr drops the leading space and the newline, so " moves a1a2" can follow the piece list.
    EXPECT_TRUE(run("position K7/8/8/7k r 179 " + rest.substr(1, rest.size() - 2) + " moves a1a2\n")
                    .empty());
    std::string over = "info string game over: 180 quiet plies";
    EXPECT_EQ(run("go depth 1\n"), (std::vector<std::string>{over, "bestmove none"}));
    EXPECT_EQ(run("legal\n"), (std::vector<std::string>{over, "legal none"}));
}

// One shuffle is four plies back to the start. Two shuffles make the position stand a third time,
// which ends an olympiad game. A ninth move is then refused by its number.
TEST_F(RulesSession, TheMovesOfAPositionCarryTheRepetition) {
    const std::string start = "position K7/8/8/7k r 0 GGMMRRNNCCPPPPPggmmrrnnccppppp moves";
    const std::string shuffle = " a1a2 h4h3 a2a1 h3h4";
    run("setoption name Rules value olympiad\n");
    EXPECT_TRUE(run(start + shuffle + shuffle + "\n").empty());
    std::string over = "info string game over: repetition, the third time this position stands";
    EXPECT_EQ(run("go depth 1\n"), (std::vector<std::string>{over, "bestmove none"}));
    EXPECT_EQ(run("legal\n"), (std::vector<std::string>{over, "legal none"}));
    std::vector<std::string> after = run(start + shuffle + shuffle + " a1a2\n");
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0], "error move 9 (a1a2) comes after the end of the game");
    // Under taiwan the same moves are a game going on.
    run("setoption name Rules value taiwan\n");
    EXPECT_TRUE(run(start + shuffle + shuffle + "\n").empty());
    EXPECT_EQ(run("legal\n").size(), 1u);
}

// A whole random game under olympiad with both options, sent as one
// line: far past the old limit of 1024 characters, and what the session
// reads is what the game was, its quiet steps included.
TEST_F(RulesSession, ALineHoldsAWholeGame) {
    // mt19937 with seed 5 makes the deal and every move choice the same on each run.
    RuleSet rules;
    std::string why;
    ASSERT_TRUE(parseRuleSet("olympiad+chain+rush", &rules, &why));
    std::mt19937 rng(5);
    int deal[boardCells];
    std::iota(deal, deal + boardCells, 0);
    std::shuffle(deal, deal + boardCells, rng);
    Game game;
    newGame(&game, deal, rules);
    std::string line = "position " + positionText(startPosition()) + " moves";
    Move moves[maxMoves];
    // Steps far more often than captures, so the game runs long.
    while (gameEnd(&game) == endNone) {
        int count = legalMoves(&game, moves);
        Move move = moves[rng() % count];
        // A capture is drawn again up to 8 more times, so steps win out and the quiet count keeps
        // running.
        for (int tries = 0; tries < 8 && move.kind == moveCapture; tries++)
            move = moves[rng() % count];
        // A recorded flip must carry the kind it showed. Any other move passes -1.
        int shown = -1;
        if (move.kind == moveFlip)
            shown = kindOf(getColor(game.piece[move.from]), getRank(game.piece[move.from]));
        line += " " + recordedMoveText(move, shown);
        applyMove(&game, move);
    }
    // The whole game must be longer than 1024 characters yet fit one line.
    ASSERT_GT(line.size(), 1024u);
    ASSERT_LE(line.size(), size_t(maxLineLength));
    EXPECT_LE(longestGameLine, maxLineLength);
    // The options are given in a different order than in parseRuleSet above, so either order is
    // accepted.
    run("setoption name Rules value olympiad+rush+chain\n");
    std::vector<std::string> answer = run(line + "\nlegal\n");
    ASSERT_EQ(answer.size(), 2u);
    EXPECT_EQ(answer[0].compare(0, 23, "info string game over: "), 0) << answer[0];
    Visible played = visibleFrom(game);
    const Visible &read = session.position();
    // The position read from the line must match the played game's visible cells and its quiet
    // counts.
    EXPECT_TRUE(std::equal(read.cell, read.cell + boardCells, played.cell));
    EXPECT_EQ(read.quietMoves, played.quietMoves);
    EXPECT_EQ(read.quiet.count, played.quiet.count);
}

}  // namespace
