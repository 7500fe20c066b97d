// A game between two machines on disk. Its record is saved as any game's;
// beside it, in a file only its owner may read, is what this side must
// keep to itself until the end: its deal secrets, the join code, where to
// find the other side again, and every game message so far, from which a
// dropped game is rebuilt (play/duel.h).
#ifndef PLAY_NETFILE_H
#define PLAY_NETFILE_H

#include <string>
#include <vector>

#include "play/duel.h"

struct NetSecrets {
    DealSide role = DealSide::host;
    std::string code;     // the join code, canonical
    std::string address;  // the joiner's: the host and port it joined
    int port = 0;         // the host's: the port it listened on
    std::string name;     // this side's name
    DealSecrets deal;
    std::vector<Exchanged> transcript;
};

// The secrets file of a game's record.
std::string secretsPath(const std::string &recordPath);

std::string secretsText(const NetSecrets &secrets);
bool readSecrets(const std::string &text, NetSecrets *secrets, std::string *why);

// Saved readable by its owner alone (0600 on POSIX; on Windows the games
// folder lies in the user's own profile). Unflushed, it is written, which
// a killed program leaves whole, and on the disk only after flushFile:
// what must be kept before a message goes out, without the disk's wait
// between a move and the other side.
bool saveSecrets(const std::string &path, const NetSecrets &secrets, std::string *why,
                 bool flushed = true);
bool loadSecrets(const std::string &path, NetSecrets *secrets, std::string *why);

#endif
