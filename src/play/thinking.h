// The engine's part in a game, each beside the screen (play/beside.h):
// the computer's turn, a hint, and its answer to a draw offer. Keys
// pressed meanwhile are dropped, not taken as the player's.
#ifndef PLAY_THINKING_H
#define PLAY_THINKING_H

#include "engine/engine.h"
#include "play/steps.h"
#include "play/view.h"

// The computer thinks, with the status line saying so; its move is shown
// highlighted for a moment, then made, and told in words.
Step computerTurn(Table &table, Engine &engine);

// H: the engine's move for the side to move, shown in the second
// highlight and told, not played. It stays shown until the next key.
void hint(Table &table, Engine &engine);

// Whether the computer takes the draw the player offers.
bool computerTakesDraw(Table &table, Engine &engine);

#endif
