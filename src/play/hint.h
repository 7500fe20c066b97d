// A hint: the engine's choice for the side to move, from only what that
// side sees, within a second.
#ifndef PLAY_HINT_H
#define PLAY_HINT_H

#include "engine/engine.h"
#include "rules/rules.h"

const int hintBudgetMs = 1000;

// The suggested move in game, where the side to move has a legal move.
Move hintMove(Engine &engine, const Game &game);

#endif
