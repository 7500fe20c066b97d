// The static value of a position for the side to move.
#ifndef ENGINE_EVALUATE_H
#define ENGINE_EVALUATE_H

#include "engine/position.h"

// The worth of each kind with the pieces left: what it may still take
// among the enemy's pieces alive (face up or unseen), and how many of them
// may take it.
void pieceValues(const Position &pos, int values[kindCount]);

// side's pieces' worth, face up or unseen, less its enemy's.
int materialBalance(const Position &pos, int side);

// No evaluation reaches this far, so the search may bound what an unproven
// line is worth.
const int evalLimit = 5000;

// What flipping cell risks and offers the side to move, in the
// evaluation's units, averaged over the unseen pool: a piece of its own
// turned up where an enemy takes it next, or an enemy turned up that takes
// one of its pieces next, or that it takes after, having nowhere to flee.
// Zero for a cell with no face-up piece within reach. values: pieceValues.
int flipGain(const Position &pos, int cell, const int values[kindCount]);

// The position's value for the side to move, within +-evalLimit. Zero
// before the first flip.
int evaluate(const Position &pos);

#endif
