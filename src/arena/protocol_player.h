// A program speaking banqi-engine's protocol as an arena player: started
// for one game, shown each position as the side to move sees it (never
// what lies under a face-down piece), asked with go, ended with quit.
// POSIX only: elsewhere it starts nothing and loses by its first move.
#ifndef ARENA_PROTOCOL_PLAYER_H
#define ARENA_PROTOCOL_PLAYER_H

#include <cstdio>
#include <string>

#include "arena/player.h"

class ProtocolPlayer : public Player {
public:
    // command runs under /bin/sh; moveTimeMs 0 sends a plain go.
    ProtocolPlayer(const std::string &command, int moveTimeMs);
    ~ProtocolPlayer() override;
    ProtocolPlayer(const ProtocolPlayer &) = delete;
    ProtocolPlayer &operator=(const ProtocolPlayer &) = delete;

    // The program's bestmove; a move from noPiece (which the rules refuse)
    // when it has gone, answers none, or answers what does not parse.
    Move choose(const Game &game) override;

private:
    bool send(const std::string &line);
    // The next line the program writes that starts with prefix, without it.
    bool awaitLine(const std::string &prefix, std::string *rest);

    int moveTimeMs_;
    long pid_ = -1;
    int socket_ = -1;
    std::FILE *from_ = nullptr;
    bool ready_ = false;
    RuleSet rules_;  // the program's
};

#endif
