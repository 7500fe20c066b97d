// The record of a game between two machines, as one side keeps it: both
// players by name, the host's address, the rules and the clock, the deal
// as far as the flips showed it (all of it once both sides opened their
// secrets), and the deal's evidence: both sides' commitments, their
// openings once revealed, and a fault with the message that was one.
#ifndef PLAY_NETRECORD_H
#define PLAY_NETRECORD_H

#include "play/duel.h"
#include "play/netfile.h"
#include "record/record.h"

// The record of duel: base's date, event and tags, with the game's own.
Record netRecord(const Record &base, const Duel &duel, const NetSecrets &secrets);

#endif
