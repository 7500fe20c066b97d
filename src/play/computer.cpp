/*
 * Both calls give the engine only visibleFrom(game), the position as a player sees it.
 */
#include "play/computer.h"

#include "rules/visible.h"

Move computerMove(Engine &engine, const Game &game, const std::atomic<bool> *stop) {
    return engine.think(visibleFrom(game), SearchLimits(), {}, stop).best;
}

bool computerAcceptsDraw(Engine &engine, const Game &game) {
    return engine.acceptsDraw(visibleFrom(game));
}
