// A game of banqi-play between two machines: the host waits with a join
// code, the joiner comes with it, and both play on the play screen, the
// other side's moves arriving over the line (play/duel.h, net/link.h).
// Each side keeps the game on disk after every message, so a dropped line
// or a killed program loses nothing: --resume on both sides goes on.
#ifndef PLAY_NETGAME_H
#define PLAY_NETGAME_H

#include <string>

#include "play/options.h"

// --host, --join, and --resume of a game between two machines (whose
// record has a secrets file beside it). The exit status: 0 when the game
// was played or left to go on later, 1 when it could not start, 3 when
// the other side was refused or broke the protocol.
int hostGame(const PlayOptions &options);
int joinGame(const PlayOptions &options);
int resumeNetGame(const PlayOptions &options, const std::string &recordPath);

// Whether the record at path is one side of a game between two machines:
// its secrets file lies beside it (damaged or not, resumeNetGame says).
bool isNetGame(const std::string &recordPath);

#endif
