/*
 * Asks the engine for its best move from only what the side to move sees, within hintBudgetMs.
 */
#include "play/hint.h"

#include "rules/visible.h"

Move hintMove(Engine &engine, const Game &game) {
    SearchLimits limits;
    limits.moveTimeMs = hintBudgetMs;
    return engine.think(visibleFrom(game), limits).best;
}
