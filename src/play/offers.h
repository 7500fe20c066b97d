// Giving up, offering a draw and leaving: each asks first, and any key
// but the one that confirms goes on with the game.
#ifndef PLAY_OFFERS_H
#define PLAY_OFFERS_H

#include "engine/engine.h"
#include "play/steps.h"
#include "play/view.h"

// G: the side to move gives up.
Step giveUp(Table &table);

// T: the side to move offers a draw; the other side's next key answers,
// or, once the player confirms, the computer's judgement of the position.
Step offerDraw(Table &table, Engine &engine);

// Esc: whether the player confirms leaving.
bool quitConfirmed(Table &table);

#endif
