#include "arena/engine_player.h"

#include "rules/visible.h"

Move EnginePlayer::choose(const Game &game) {
    // Without a move time, the level's own budget, as a player would get it.
    SearchLimits limits;
    limits.moveTimeMs = moveTimeMs_;
    return engine_.think(visibleFrom(game), limits).best;
}
