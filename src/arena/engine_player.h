// The engine as an arena player: it is handed the view of the side to
// move and nothing else of the game.
#ifndef ARENA_ENGINE_PLAYER_H
#define ARENA_ENGINE_PLAYER_H

#include "arena/player.h"
#include "engine/engine.h"

class EnginePlayer : public Player {
public:
    // moveTimeMs 0: the level's own budget.
    EnginePlayer(int level, int moveTimeMs) : moveTimeMs_(moveTimeMs) { engine_.setLevel(level); }
    Move choose(const Game &game) override;

private:
    Engine engine_;
    int moveTimeMs_;
};

#endif
