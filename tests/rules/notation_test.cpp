/*
 * Tests the position notation and its parsers. Cells are named a1 to h4 along rows of eight. A
 * move is a lone cell name (a flip) or two names (a step or a capture, set by what stands on the
 * target). A position is four whitespace-separated fields: the board rows split by '/', the side
 * to move, the quiet-move count and the captured pieces. Round trips check that positionText
 * writes back what parsePosition read, refusals check that each bad text gives a reason and
 * changes nothing, and parseNumber is checked against its bounds and overflow.
 */
#include "rules/notation.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Splits at whitespace, as parsePosition expects its fields, so repeated or trailing spaces never
// reach the parser.
std::vector<std::string> fieldsOf(const std::string &text) {
    std::istringstream in(text);
    std::vector<std::string> fields;
    for (std::string field; in >> field;)
        fields.push_back(field);
    return fields;
}

// Each side's full set, general first; allRed + 1 skips the general, so (allRed + 1) + (allBlack +
// 1) lists every piece but the two generals as captured.
const char allRed[] = "KGGMMRRNNCCPPPPP";
const char allBlack[] = "kggmmrrnnccppppp";

TEST(Notation, CellsRunAlongRowsFromTheTopRow) {
    // Cells count along a row of eight, then the next: cell 10 is row 1 (from 0), column 2, so
    // "c2".
    EXPECT_EQ(cellText(0), "a1");
    EXPECT_EQ(cellText(7), "h1");
    EXPECT_EQ(cellText(10), "c2");
    EXPECT_EQ(cellText(31), "h4");
    // On the start position a cell's name alone reads as a flip of that cell, for every cell.
    Visible view = startPosition();
    for (int cell = 0; cell < boardCells; cell++) {
        Move move;
        ASSERT_TRUE(parseMove(cellText(cell), view, &move));
        EXPECT_EQ(move.kind, moveFlip);
        EXPECT_EQ(move.from, cell);
    }
}

TEST(Notation, MovesReadBackAsStepsOrCapturesByTheTarget) {
    Visible view;
    std::string why;
    // The red general stands on a1 (cell 0) and the black one on b1 (cell 1); the fourth field
    // lists every other piece as captured, so no face-down cell is owed a piece.
    ASSERT_TRUE(parsePosition(fieldsOf("Kk6/8/8/8 r 3 GGMMRRNNCCPPPPPggmmrrnnccppppp"), &view,
                              &why))
        << why;
    Move move;
    ASSERT_TRUE(parseMove("a1b1", view, &move));
    EXPECT_EQ(move.kind, moveCapture);
    EXPECT_EQ(moveText(move), "a1b1");
    ASSERT_TRUE(parseMove("a1a2", view, &move));
    EXPECT_EQ(move.kind, moveStep);
    // a2 is the same column one row on: 1 * 8 + 0 = 8.
    EXPECT_EQ(move.to, 8);
    EXPECT_EQ(moveText(move), "a1a2");
    // Refused: empty or cut-short text, a column past h, rows 0 and 5, a capital letter, extra
    // characters, an embedded space and a target off the board.
    for (const char *bad : {"", "a", "i1", "a0", "a5", "A1", "a1a", "a1a2a", "a1 a2", "a1i1"})
        EXPECT_FALSE(parseMove(bad, view, &move)) << bad;
}

TEST(Notation, PositionsReadAndWriteBackTheSame) {
    // Each text accounts for the whole set. In the third there are 26 face-down cells, face-up p,
    // K and C, three empty cells and PPp captured. The fourth uses a count of 50, the highest
    // accepted.
    const std::string positions[] = {
        "XXXXXXXX/XXXXXXXX/XXXXXXXX/XXXXXXXX - 0 -",
        "XXXXXXXX/XXXKXXXX/XXXXXXXX/XXXXXXXX b 0 -",
        "X1pXXXXX/XXXKXXXX/XXXC2XX/XXXXXXXX r 0 PPp",
        std::string("K7/8/8/7k b 50 ") + (allRed + 1) + (allBlack + 1),
        "8/2N5/5c2/8 r 17 KGGMMRRNCCPPPPPkggmmrrnncppppp",
    };
    for (const std::string &text : positions) {
        Visible view;
        std::string why;
        ASSERT_TRUE(parsePosition(fieldsOf(text), &view, &why)) << text << ": " << why;
        // Equality means each of these texts is already in the exact form positionText writes.
        EXPECT_EQ(positionText(view), text);
    }
}

TEST(Notation, PositionFieldsLandOnTheirCells) {
    Visible view;
    std::string why;
    ASSERT_TRUE(parsePosition(fieldsOf("XXXXXXXX/XXXXXXXX/XXXXXXXX/XXXXXXXp r 4 -"), &view, &why))
        << why;
    // The last row segment fills cells 24 to 31, so its p lands on cell 31; lower case is side 0
    // and p is rank 6 here.
    EXPECT_EQ(view.cell[31], kindOf(0, 6));
    EXPECT_EQ(view.cell[30], cellHidden);
    EXPECT_EQ(view.turn, 1);
    EXPECT_EQ(view.quietMoves, 4);
    // "4" skips cells 0 to 3, X is cell 4, c is cell 5, and "2" skips cells 6 and 7.
    ASSERT_TRUE(parsePosition(fieldsOf("4Xc2/XXXXXXXX/XXXXXXXX/XXXXXXXX b 0 GGMMRR"), &view, &why)) << why;
    EXPECT_EQ(view.cell[3], cellEmpty);
    EXPECT_EQ(view.cell[4], cellHidden);
    EXPECT_EQ(view.cell[5], kindOf(0, 5));
    EXPECT_EQ(view.cell[6], cellEmpty);
}

TEST(Notation, MalformedOrImpossiblePositionsAreRefusedAndChangeNothing) {
    const char *refused[] = {
        // the fields
        "XXXXXXXX/XXXXXXXX/XXXXXXXX/XXXXXXXX - 0",
        "XXXXXXXX/XXXXXXXX/XXXXXXXX/XXXXXXXX - 0 - -",
        // the board
        "XXXXXXXX/XXXXXXXX/XXXXXXXX - 0 -",
        "XXXXXXXX/XXXXXXXX/XXXXXXXX/XXXXXXXX/ - 0 -",
        "XXXXXXXX/XXXXXXXX/XXXXXXXX/XXXXXXXX/8 - 0 -",
        "XXXXXXX/XXXXXXXXX/XXXXXXXX/XXXXXXXX - 0 -",
        "XXXXXXXX/XXXXXXX/XXXXXXXX/XXXXXXXX - 0 -",
        "XXXXXXXX/XXXXXXXX/XXXXXXXX/XXXXXXX9 - 0 -",
        "XXXXXXXX/XXXXXXXX/XXXXXXXX/XXXXXXX0 - 0 -",
        "XXXXXXXX/XXXXXXXX/XXXXXXXX/XXXXXXXZ - 0 -",
        "XXXXXXXX/XXXXXXXX/XXXXXXXX/XXXXXXXx - 0 -",
        "XXXXXXXX//XXXXXXXX/XXXXXXXX/XXXXXXXX - 0 -",
        "44/8/8/8 r 0 -",
        // the side
        "XXXXXXXX/XXXKXXXX/XXXXXXXX/XXXXXXXX w 0 -",
        "XXXXXXXX/XXXKXXXX/XXXXXXXX/XXXXXXXX R 0 -",
        // the quiet-move count
        "XXXXXXXX/XXXKXXXX/XXXXXXXX/XXXXXXXX b -1 -",
        "XXXXXXXX/XXXKXXXX/XXXXXXXX/XXXXXXXX b 51 -",
        "XXXXXXXX/XXXKXXXX/XXXXXXXX/XXXXXXXX b 4294967297 -",
        "XXXXXXXX/XXXKXXXX/XXXXXXXX/XXXXXXXX b 1e3 -",
        "XXXXXXXX/XXXKXXXX/XXXXXXXX/XXXXXXXX b + -",
        // the captured pieces
        "XXXXXXXX/XXXKXXXX/XXXXXXX1/XXXXXXXX b 0 X",
        "XXXXXXXX/XXXKXXXX/XXXXXXX1/XXXXXXXX b 0 Z",
        "XXXXXXXX/XXXKXXXX/XXXXXXX1/XXXXXXXX b 0 --",
        // more of a kind than the set holds
        "KXXXXXXX/XXXKXXXX/XXXXXXXX/XXXXXXXX b 0 -",
        "XXXXXXXX/XXXXXXXX/XXXXXXXX/XXXXXXXX b 0 PPPPPP",
        "XXXXXXXX/XXXKXXXX/XXXXXXX1/XXXXXXXX b 0 K",
        // face-down cells against unseen pieces
        "XXXXXXXX/XXXKXXXX/XXXXXXX1/XXXXXXXX b 0 -",
        "XXXXXXXX/XXXKXXXX/XXXXXXXX/XXXXXXXX b 0 p",
        "8/8/8/8 r 0 -",
        // face up before the first flip, and the positions no game
        // reaches: a side to move, or quiet moves, before it
        "XXXXXXXX/XXXKXXXX/XXXXXXXX/XXXXXXXX - 0 -",
        "XXXXXXXX/XXXXXXXX/XXXXXXXX/XXXXXXXX r 0 -",
        "XXXXXXXX/XXXXXXXX/XXXXXXXX/XXXXXXXX - 3 -",
    };
    // Each text is tried on the start position with quietMoves marked. A refusal must give a
    // reason and leave the view as it was, so parsePosition may not write into it before every
    // check has passed.
    for (const char *text : refused) {
        Visible view = startPosition();
        view.quietMoves = 7;  // a mark that must survive
        std::string why;
        EXPECT_FALSE(parsePosition(fieldsOf(text), &view, &why)) << text;
        EXPECT_FALSE(why.empty()) << text;
        EXPECT_EQ(view.quietMoves, 7) << text;
    }
}

// Only plain decimal digits within [min, max] are taken. The twenty-digit text must be refused
// rather than wrap, and after each refusal value keeps 999999999 from the last success.
TEST(Notation, NumbersAreBoundedBeforeTheyCanOverflow) {
    int value = -5;
    EXPECT_TRUE(parseNumber("0", 0, 10, &value));
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(parseNumber("999999999", 0, 999999999, &value));
    EXPECT_EQ(value, 999999999);
    for (const char *bad : {"", "-1", "+1", "11", "1 ", "0x1", "1000000000", "99999999999999999999"})
        EXPECT_FALSE(parseNumber(bad, 0, 10, &value)) << bad;
    EXPECT_EQ(value, 999999999);
}

}  // namespace
