// Take-back's reach: one ply for two players, back to the person's
// previous turn against the computer; and which side made a ply.
#include "play/model.h"

#include <gtest/gtest.h>

namespace {

std::vector<Ply> plies(int count) { return std::vector<Ply>((size_t)count); }

TEST(TakeBack, KeepsThePliesBeforeThePlayersLastTurn) {
    struct Case {
        const char *what;
        int plies;
        bool versus;
        int personParity;
        int kept;
    } cases[] = {
        {"two players, nothing played", 0, false, 0, -1},
        {"two players, one ply", 1, false, 0, 0},
        {"two players, any ply", 7, false, 0, 6},
        {"person first, nothing played", 0, true, 0, -1},
        {"person first, after the computer's reply", 2, true, 0, 0},
        {"person first, the person's move ended the game", 3, true, 0, 2},
        {"person first, later", 6, true, 0, 4},
        {"computer first, only its opening", 1, true, 1, -1},
        {"computer first, after its reply", 3, true, 1, 1},
        {"computer first, the person's move ended the game", 4, true, 1, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(pliesAfterTakeBack(plies(c.plies), c.versus, c.personParity), c.kept);
    }
}

TEST(TakeBack, APlysSideIsTheMoversEvenWhenAFlipShowsTheOther) {
    int deal[boardCells];
    for (int cell = 0; cell < boardCells; cell++)
        deal[cell] = cell;  // black ids on rows 1-2, red on rows 3-4
    Game game;
    newGame(&game, deal);
    Ply first{game, Move{moveFlip, 20, 20}};  // a red piece opens: red's ply
    EXPECT_EQ(plySide(first), 1);
    applyMove(&game, first.move);
    Ply second{game, Move{moveFlip, 21, 21}};  // black turns up a red piece
    EXPECT_EQ(plySide(second), 0);
}

}  // namespace
