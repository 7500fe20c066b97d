// The players an arena match sets against each other: the engine at its
// levels, and two baselines.
#ifndef ARENA_PLAYER_H
#define ARENA_PLAYER_H

#include <map>
#include <memory>
#include <string>

#include "rules/rules.h"

class Player {
public:
    virtual ~Player() = default;
    // A legal move for the side to move of game, which is not over.
    virtual Move choose(const Game &game) = 0;
};

// What a match tells its players beyond their names.
struct PlayerOptions {
    // Player names that stand for a program speaking banqi-engine's
    // protocol, each with the command line that starts it (run by the
    // shell): one process per game.
    std::map<std::string, std::string> commands;
    // Each answer's time, for the engine at every level and for the
    // programs (go movetime); 0 for each level's own budget and a plain go.
    int moveTimeMs = 0;
};

// Names: "level1" to "level5" for the engine (which is shown only the
// view of the side to move), "random" for a random mover, "greedy" for
// one that takes the most valuable piece it can and else moves at random,
// and the names options.commands gives. seed drives the baselines'
// choices.
bool playerKnown(const std::string &name, const PlayerOptions &options);
std::unique_ptr<Player> makePlayer(const std::string &name, unsigned seed,
                                   const PlayerOptions &options);

// The engine level a name stands for; 0 for a baseline or a program.
int playerLevel(const std::string &name);

// The time each of the player's answers may take: its level's budget or
// the match's move time; 0 when nothing bounds it.
int playerBudgetMs(const std::string &name, const PlayerOptions &options);

#endif
