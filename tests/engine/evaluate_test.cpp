// The material count's one promise: whatever the pieces left, taking a
// piece never leaves the taker worse off in material; and what a flip
// risks, case by case.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "engine/evaluate.h"
#include "engine/movegen.h"
#include "engine/position.h"
#include "support/positions.h"
#include "support/random_games.h"

namespace {

TEST(Evaluation, TakingAPieceNeverLowersTheTakersMaterial) {
    std::mt19937 rng(3);
    int captures = 0;
    for (int gameIndex = 0; gameIndex < 60; gameIndex++) {
        Game game = dealtGame(gameIndex + 1);
        while (gameEnd(&game) == endNone) {
            Position pos;
            pos.set(visibleFrom(game));
            Move moves[maxMoves];
            int count = generateCaptures(pos, moves);
            for (int i = 0; i < count; i++) {
                Position after = pos;
                after.play(moves[i]);
                EXPECT_GT(materialBalance(after, pos.turn), materialBalance(pos, pos.turn))
                    << "game " << gameIndex << " capture " << moves[i].from << "-" << moves[i].to;
                captures++;
            }
            applyMove(&game, randomMove(game, rng, 0.5));
        }
    }
    EXPECT_GT(captures, 1000);
}

struct FlipCase {
    const char *name;
    const char *rows[boardRows];
    const char *unseen;
    // The flip of a1 for red: each unseen piece's part, in pool shares.
    const char *pieces;  // the kinds that count, as in unseen
    int signs[2];        // -1 lost, +1 won, per piece in pieces
};

// Red to move flips a1. X elsewhere only holds the rest of unseen.
const FlipCase flips[] = {
    {"nothing within reach", {"X.......", "........", "........", "....R..k"}, "P", "", {}},
    {"own piece turned up where the enemy takes it", {"Xr......", "........", "........", "K......."},
     "P", "P", {-1}},
    {"enemy turned up that takes a piece next to it", {"XG......", "........", "........", ".......m"},
     "k", "G", {-1}},
    {"enemy turned up with nowhere to flee is taken", {"XR......", "R.......", "........", ".......k"},
     "n", "n", {+1}},
    {"enemy turned up next to a taker flees", {"XR......", "........", "........", ".......k"}, "n", "", {}},
    {"a cannon lands on it over one screen", {"XPc.....", "........", "........", "K......."}, "N", "N", {-1}},
    {"but not over two", {"XPPc....", "........", "........", "K......."}, "N", "", {}},
    {"shares of the pool", {"Xr......", "........", "........", "K.....Xk"}, "Pp", "P", {-1}},
};

TEST(Evaluation, FlipGainWeighsWhatEachUnseenPieceMeets) {
    const int red = 1;
    for (const FlipCase &c : flips) {
        Visible view = viewOf(c.rows, red, c.unseen);
        const char *why = "";
        ASSERT_TRUE(consistent(view, &why)) << c.name << ": " << why;
        Position pos;
        pos.set(view);
        int values[kindCount];
        pieceValues(pos, values);
        // The piece whose loss or gain counts: the revealed one, or the
        // one next to it that the revealed piece takes.
        const char *const letters = "kgmrncp";
        long long expected = 0;
        for (size_t i = 0; c.pieces[i]; i++) {
            char letter = c.pieces[i];
            bool isRed = letter >= 'A' && letter <= 'Z';
            int rank = int(std::strchr(letters, isRed ? letter - 'A' + 'a' : letter) - letters);
            expected += c.signs[i] * values[kindOf(isRed ? 1 : 0, rank)];
        }
        expected /= pos.poolTotal;
        EXPECT_EQ(flipGain(pos, 0, values), expected) << c.name;
    }
}

}  // namespace
