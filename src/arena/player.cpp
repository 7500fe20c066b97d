#include "arena/player.h"

#include "arena/baselines.h"
#include "arena/engine_player.h"
#include "arena/protocol_player.h"
#include "engine/engine.h"

int playerLevel(const std::string &name) {
    for (int level = levelMin; level <= levelMax; level++)
        if (name == "level" + std::to_string(level))
            return level;
    return 0;
}

bool playerKnown(const std::string &name, const PlayerOptions &options) {
    return playerLevel(name) > 0 || name == "random" || name == "greedy" ||
           options.commands.count(name) > 0;
}

std::unique_ptr<Player> makePlayer(const std::string &name, unsigned seed,
                                   const PlayerOptions &options) {
    auto command = options.commands.find(name);
    if (command != options.commands.end())
        return std::make_unique<ProtocolPlayer>(command->second, options.moveTimeMs);
    if (int level = playerLevel(name))
        return std::make_unique<EnginePlayer>(level, options.moveTimeMs);
    if (name == "greedy")
        return std::make_unique<GreedyMover>(seed);
    return std::make_unique<RandomMover>(seed);
}

int playerBudgetMs(const std::string &name, const PlayerOptions &options) {
    if (options.moveTimeMs > 0 && (playerLevel(name) > 0 || options.commands.count(name)))
        return options.moveTimeMs;
    return playerLevel(name) > 0 ? levelBudgetMs(playerLevel(name)) : 0;
}
