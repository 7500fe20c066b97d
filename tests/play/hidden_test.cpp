// The hidden pieces by kind and the chances of the next flip, through a
// series of flips and a capture from a known deal.
#include "play/hidden.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Ids in cell order: black 0-15 on rows 1-2, red 16-31 on rows 3-4.
Game orderedDeal() {
    int deal[boardCells];
    for (int cell = 0; cell < boardCells; cell++)
        deal[cell] = cell;
    Game game;
    newGame(&game, deal);
    return game;
}

void play(Game &game, MoveKind kind, int from, int to) {
    Move move{kind, from, to};
    ASSERT_EQ(checkMove(&game, move), moveAllowed);
    applyMove(&game, move);
}

// Counts by rank (general to soldier) for one side.
std::vector<int> sideCounts(const HiddenPieces &hidden, int side) {
    std::vector<int> counts;
    for (int rank = 0; rank < rankCount; rank++)
        counts.push_back(hidden.count[kindOf(side, rank)]);
    return counts;
}

const int black = 0, red = 1;

TEST(HiddenPieces, TheDealHasTheWholeSetAndEvenChances) {
    HiddenPieces hidden = hiddenPieces(orderedDeal());
    EXPECT_EQ(sideCounts(hidden, red), (std::vector<int>{1, 2, 2, 2, 2, 2, 5}));
    EXPECT_EQ(sideCounts(hidden, black), (std::vector<int>{1, 2, 2, 2, 2, 2, 5}));
    EXPECT_EQ(hidden.total, 32);
    EXPECT_EQ(hidden.redPercent, 50);
    EXPECT_EQ(hidden.blackPercent, 50);
}

TEST(HiddenPieces, FlipsTakeTheirKindAwayAndCapturesChangeNothing) {
    Game game = orderedDeal();
    play(game, moveFlip, 16, 16);  // a3: red general; red opens
    HiddenPieces hidden = hiddenPieces(game);
    EXPECT_EQ(sideCounts(hidden, red), (std::vector<int>{0, 2, 2, 2, 2, 2, 5}));
    EXPECT_EQ(hidden.redPercent, 48);  // 15 of 31
    EXPECT_EQ(hidden.blackPercent, 52);

    play(game, moveFlip, 0, 0);    // black: a1, black general
    play(game, moveFlip, 8, 8);    // red: a2, black horse
    play(game, moveFlip, 24, 24);  // black: a4, red horse
    play(game, moveCapture, 16, 8);  // red: the general takes the horse
    play(game, moveFlip, 27, 27);  // black: d4, red soldier
    hidden = hiddenPieces(game);
    EXPECT_EQ(sideCounts(hidden, red), (std::vector<int>{0, 2, 2, 2, 1, 2, 4}));
    EXPECT_EQ(sideCounts(hidden, black), (std::vector<int>{0, 2, 2, 2, 1, 2, 5}));
    EXPECT_EQ(hidden.total, 27);
    EXPECT_EQ(hidden.redPercent, 48);  // 13 of 27
    EXPECT_EQ(hidden.blackPercent, 52);
}

TEST(HiddenPieces, NothingFaceDownHasNoChances) {
    Game game = orderedDeal();
    for (int cell = 0; cell < boardCells; cell++)
        game.faceUp[cell] = 1;
    game.turn = red;
    HiddenPieces hidden = hiddenPieces(game);
    EXPECT_EQ(hidden.total, 0);
    EXPECT_EQ(hidden.redPercent, 0);
    EXPECT_EQ(hidden.blackPercent, 0);
}

}  // namespace
