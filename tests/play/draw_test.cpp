// The computer's answer to a draw offer follows its judgement of the
// position: it takes the draw when behind, and refuses it when ahead.
#include "play/computer.h"

#include <gtest/gtest.h>

#include "support/positions.h"

namespace {

// Black ids: 0 general, 5 and 6 chariots, 11 and 12 soldiers; red ones
// add 16.
const int red = 1;

TEST(ComputerDraw, AcceptsWhenBehindAndDeclinesWhenAhead) {
    Engine engine;
    engine.setLevel(levelMin);
    // Red offers with its general and both chariots against black's lone
    // soldier: black, the computer, is lost and takes the draw.
    Game behind = gameOf({{0, 16}, {9, 21}, {14, 22}, {31, 11}}, red);
    EXPECT_TRUE(computerAcceptsDraw(engine, behind));
    // Now black, the computer, has the chariots and its general against
    // red's lone general, and declines.
    Game ahead = gameOf({{0, 16}, {9, 5}, {14, 6}, {31, 0}}, red);
    EXPECT_FALSE(computerAcceptsDraw(engine, ahead));
    // Red's general has one move left, b1, and black's soldiers take it
    // in the end: a lone legal move is no sign of a draw.
    Game cornered = gameOf({{0, 16}, {8, 11}, {9, 12}}, red);
    EXPECT_FALSE(computerAcceptsDraw(engine, cornered));
}

}  // namespace
