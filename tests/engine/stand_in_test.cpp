// The stand-in game and the engine's judgement of a game's end against
// the real game, all through random games.
#include <gtest/gtest.h>

#include <random>

#include "engine/movegen.h"
#include "rules/visible.h"
#include "support/random_games.h"

namespace {

// The stand-in must show what the view shows and answer the rules'
// questions as the real game does; the view's own end is the game's.
TEST(StandIn, HasTheRealGamesMovesAndEnd) {
    std::mt19937 random(5);
    int positions = 0;
    for (unsigned seed = 1; seed <= 40; seed++) {
        Game game = dealtGame(seed);
        for (;;) {
            Visible view = visibleFrom(game);
            const char *why;
            ASSERT_TRUE(consistent(view, &why)) << why;
            Game standIn = standInGame(view);
            EXPECT_EQ(gameEnd(&standIn), gameEnd(&game));
            EXPECT_EQ(gameEnd(view), gameEnd(&game));
            Move real[maxMoves], shown[maxMoves];
            int count = legalMoves(&game, real);
            ASSERT_EQ(legalMoves(&standIn, shown), count);
            for (int i = 0; i < count; i++) {
                EXPECT_EQ(shown[i].kind, real[i].kind);
                EXPECT_EQ(shown[i].from, real[i].from);
                EXPECT_EQ(shown[i].to, real[i].to);
            }
            Visible again = visibleFrom(standIn);
            for (int cell = 0; cell < boardCells; cell++)
                ASSERT_EQ(again.cell[cell], view.cell[cell]);
            for (int kind = 0; kind < kindCount; kind++)
                ASSERT_EQ(again.captured[kind], view.captured[kind]);
            ASSERT_EQ(again.turn, view.turn);
            ASSERT_EQ(again.quietMoves, view.quietMoves);
            positions++;
            if (gameEnd(&game) != endNone)
                break;
            applyMove(&game, randomMove(game, random));
        }
    }
    EXPECT_GT(positions, 1000);
}

}  // namespace
