// The board's marks against positions worked out by hand: a selected
// piece's targets are its legal moves (cannon jumps included, face-down
// pieces never), and the threats are the pieces the other side could take;
// under each rule set, a rush's targets and a chain's first capture.
#include "play/marks.h"

#include <gtest/gtest.h>

#include <set>

#include "support/positions.h"

namespace {

std::set<int> marked(const bool marks[boardCells]) {
    std::set<int> cells;
    for (int cell = 0; cell < boardCells; cell++)
        if (marks[cell])
            cells.insert(cell);
    return cells;
}

const int red = 1;

// Cells: a1 0 ... h1 7, a2 8 ... h4 31. Ids: black 0 general, 1 advisor,
// 3-4 elephants, 5 chariot, 7-8 horses, 9 cannon, 11-12 soldiers; red
// ones 16 higher.
const Game board = gameOf(
    {
        {10, 25, true},   // c2 red cannon
        {2, 3, false},    // c1 face down
        {12, 11, true},   // e2 black soldier: the cannon's screen to the right
        {14, 5, true},    // g2 black chariot, beyond it
        {15, 7, true},    // h2 black horse, beyond two screens
        {8, 1, true},     // a2 black advisor, no screen between
        {18, 27, true},   // c3 red soldier
        {26, 4, false},   // c4 face down, behind the soldier
        {19, 0, true},    // d3 black general
        {24, 16, true},   // a4 red general
        {16, 12, true},   // a3 black soldier
        {25, 8, true},    // b4 black horse
        {4, 9, true},     // e1 black cannon
        {28, 23, true},   // e4 red horse
    },
    red);

TEST(Marks, TargetsAreTheSelectedPiecesLegalMoves) {
    struct Case {
        const char *piece;
        int from;
        std::set<int> targets;
    } cases[] = {
        // Steps left and right, and the jump over e2 onto g2; not a2 (no
        // screen), not h2 (two), not c1 or c4 (face down).
        {"cannon", 10, {9, 11, 14}},
        // A step to b3, and the general at d3; nothing face down.
        {"soldier", 18, {17, 19}},
        // The horse at b4 but not the soldier at a3.
        {"general", 24, {25}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.piece);
        bool marks[boardCells];
        markTargets(board, c.from, marks);
        EXPECT_EQ(marked(marks), c.targets);
    }
}

TEST(Marks, ThreatsAreThePiecesTheOtherSideCouldTake) {
    bool marks[boardCells];
    // The soldier at a3 may take the general at a4; the cannon at e1 jumps
    // over e2 onto the horse at e4. The general at d3 may not take the
    // soldier at c3, and the horse at b4 not the general.
    markThreats(board, marks);
    EXPECT_EQ(marked(marks), (std::set<int>{24, 28}));

    // With black to move, red's captures mark black's pieces: the
    // cannon's jump onto g2, the soldier onto the general at d3, the
    // general onto the horse at b4.
    Game blackToMove = board;
    blackToMove.turn = 1 - red;
    markThreats(blackToMove, marks);
    EXPECT_EQ(marked(marks), (std::set<int>{14, 19, 25}));
}

TEST(Marks, NothingIsThreatenedBeforeTheFirstFlip) {
    Game deal = board;
    deal.turn = noSide;
    bool marks[boardCells];
    markThreats(deal, marks);
    EXPECT_TRUE(marked(marks).empty());
}

// A red chariot at a1 with a1-a2 and b1 empty before a black general at
// a3 and a black horse at c1; a red horse at c2 beside black soldiers at
// d2 and e2, in a row.
const Game house = gameOf(
    {
        {0, 21, true},   // a1 red chariot
        {16, 0, true},   // a3 black general
        {2, 7, true},    // c1 black horse
        {10, 23, true},  // c2 red horse
        {11, 11, true},  // d2 black soldier
        {12, 12, true},  // e2 black soldier
    },
    red);

TEST(Marks, ARushIsMarkedAndAChainByItsFirstCapture) {
    struct Case {
        RuleSet rules;
        std::set<int> chariot, horse, threats;
    } cases[] = {
        {RuleSet(), {1, 8}, {2, 9, 11, 18}, {2, 11}},
        // Over b1 onto the horse, over a2 onto the general.
        {RuleSet{baseTaiwan, optionRush}, {1, 2, 8, 16}, {2, 9, 11, 18}, {2, 11, 16}},
        // The horse's chain goes on from d2 to e2: a threat, not a target.
        {RuleSet{baseTaiwan, optionChain}, {1, 8}, {2, 9, 11, 18}, {2, 11, 12}},
        {RuleSet{baseOlympiad, optionChain | optionRush}, {1, 2, 8, 16}, {2, 9, 11, 18},
         {2, 11, 12, 16}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(ruleSetText(c.rules));
        Game game = house;
        game.rules = c.rules;
        bool marks[boardCells];
        markTargets(game, 0, marks);
        EXPECT_EQ(marked(marks), c.chariot);
        markTargets(game, 10, marks);
        EXPECT_EQ(marked(marks), c.horse);
        game.turn = 1 - red;
        markThreats(game, marks);
        EXPECT_EQ(marked(marks), c.threats);
    }
}

}  // namespace
