#include "play/computer.h"

#include "rules/visible.h"

Move computerMove(Engine &engine, const Game &game) {
    return engine.think(visibleFrom(game), SearchLimits()).best;
}

bool computerAcceptsDraw(Engine &engine, const Game &game) {
    return engine.acceptsDraw(visibleFrom(game));
}
