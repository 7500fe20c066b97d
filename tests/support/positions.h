// Games built from the pieces placed on them, for tests that want a
// position no deal and line of play reaches quickly.
#ifndef TESTS_SUPPORT_POSITIONS_H
#define TESTS_SUPPORT_POSITIONS_H

#include <vector>

#include "rules/visible.h"

// A piece by its id on a cell, face up unless said otherwise.
struct Placed {
    int cell;
    int id;
    bool faceUp = true;
};

// A face-up piece by its kind (side * 7 + rank) on a cell; pieces of one
// kind get that kind's ids in order.
struct PlacedKind {
    int kind;
    int cell;
};

// A game holding exactly these pieces; every other piece of the set is
// captured, so what the side to move sees is consistent.
Game gameOf(const std::vector<Placed> &pieces, int turn, int quietMoves = 0);
Game gameOfKinds(const std::vector<PlacedKind> &pieces, int turn, int quietMoves = 0);

// What the side to move sees of a game drawn as rows of the notation's
// piece letters (capitals red, lower case black: K general, G advisor,
// M elephant, R chariot, N horse, C cannon, P soldier), X face down and
// '.' empty. unseen names, in the same letters, the pieces under the
// face-down cells, one for each.
Visible viewOf(const char *const rows[boardRows], int turn, const char *unseen = "");

#endif
