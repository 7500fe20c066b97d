// A game's record shown on the play screen, a move at a time: forward,
// back, to either end, with every piece face up or as it lay, and the
// engine's review of the move shown (E, play/review.h).
#ifndef PLAY_REPLAY_H
#define PLAY_REPLAY_H

#include "record/record.h"

// Shows record (read whole, so its moves are legal) from its deal until
// Esc. Leaves the play screen on the terminal.
void replayGame(const Record &record);

#endif
