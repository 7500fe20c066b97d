// Seeded random games through the rules, for tests that want many
// positions a game can reach.
#ifndef TESTS_SUPPORT_RANDOM_GAMES_H
#define TESTS_SUPPORT_RANDOM_GAMES_H

#include <random>

#include "rules/rules.h"

// A deal drawn from seed: the same on every platform, which rand(), and so
// banqi-play's BANQI_SEED, is not.
void dealOf(unsigned seed, int deal[boardCells]);

// A new game on that deal.
Game dealtGame(unsigned seed);

// A legal move of the side to move drawn from rng, each as likely; with a
// captureBias above 0, a capture with that probability when there is one.
// The game must not be over.
Move randomMove(const Game &game, std::mt19937 &rng, double captureBias = 0);

#endif
