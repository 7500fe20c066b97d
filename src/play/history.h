// The moves of a game with the state before each, for take-back and the
// move list. A Game is a few hundred bytes, so keeping one per move costs
// less than replaying from the deal.
#ifndef PLAY_HISTORY_H
#define PLAY_HISTORY_H

#include <vector>

#include "rules/rules.h"

struct Ply {
    Game before;
    Move move;
};

// The side that made a ply: the side to move before it, or for the first
// flip the flipped piece's side, which became the first player's.
int plySide(const Ply &ply);

// How many of history's plies a take-back keeps: one fewer for two
// players. Against the computer (mover the parity of the plies the person
// makes: 0 when the person opens the game, 1 when the computer does) it
// goes back to the person's previous turn, past the computer's reply.
// -1 when there is nothing to take back.
int pliesAfterTakeBack(const std::vector<Ply> &history, bool versus, int personParity);

#endif
