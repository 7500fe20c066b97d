/*
 * Seeded material for tests: dealOf shuffles 0 to boardCells - 1 with a seeded Mersenne Twister,
 * dealtGame starts a game on that deal, and randomMove draws one of legalMoves' moves.
 */
#include "support/random_games.h"

#include <algorithm>
#include <numeric>

void dealOf(unsigned seed, int deal[boardCells]) {
    std::iota(deal, deal + boardCells, 0);
    std::mt19937 rng(seed);
    std::shuffle(deal, deal + boardCells, rng);
}

Game dealtGame(unsigned seed) {
    int deal[boardCells];
    dealOf(seed, deal);
    Game game;
    newGame(&game, deal);
    return game;
}

Move randomMove(const Game &game, std::mt19937 &rng, double captureBias) {
    Move moves[maxMoves];
    int count = legalMoves(&game, moves);
    if (captureBias > 0) {
        Move captures[maxMoves];
        int captureCount = 0;
        for (int i = 0; i < count; i++)
            if (moves[i].kind == moveCapture)
                captures[captureCount++] = moves[i];
        // A capture can also come from the uniform draw below: with bias 0.5 and 2 captures among
        // 10 moves, a capture comes with chance 0.5 + 0.5 * 2/10 = 0.6.
        if (captureCount > 0 && std::uniform_real_distribution<double>(0, 1)(rng) < captureBias)
            return captures[std::uniform_int_distribution<int>(0, captureCount - 1)(rng)];
    }
    return moves[std::uniform_int_distribution<int>(0, count - 1)(rng)];
}
