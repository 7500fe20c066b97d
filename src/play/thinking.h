// The engine's part in a game, each beside the screen (play/beside.h):
// the computer's move, a hint, and its answer to a draw offer. Keys
// pressed meanwhile are dropped, not taken as the player's, but for those
// that stop the computer's search.
#ifndef PLAY_THINKING_H
#define PLAY_THINKING_H

#include "engine/engine.h"
#include "play/model.h"

// The computer's move in the match. Esc, G or T typed meanwhile stops the
// search at once: *stoppedBy is then that key (else 0) and the move the
// best found so far.
Move thinkComputerMove(const Match &match, Engine &engine, int *stoppedBy);

// H: the engine's move for the side to move.
Move thinkHint(const Match &match, Engine &engine);

// Whether the computer takes the draw the side to move offers.
bool thinkDrawAnswer(const Match &match, Engine &engine);

#endif
