// What the board marks besides the cursor and the selection, from the
// rules' own legal moves: where a selected piece may go, and which pieces
// of the side to move the other side could take next.
#ifndef PLAY_MARKS_H
#define PLAY_MARKS_H

#include "rules/rules.h"

// Sets marks[cell] for every cell the piece on from may step to or
// capture on (cannon jumps and a chariot's rush included; of a chain, its
// first capture); clears the rest.
void markTargets(const Game &game, int from, bool marks[boardCells]);

// Sets marks[cell] for every face-up piece of the side to move that the
// other side could capture if it were its turn, a chain's further captures
// too; clears the rest. Nothing
// is marked before the first flip.
void markThreats(const Game &game, bool marks[boardCells]);

#endif
