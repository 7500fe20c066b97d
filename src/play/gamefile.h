// A game kept on disk as it goes, so that one left any way at all (Esc,
// a closed terminal, Ctrl-C, kill -9) can be resumed where it stood: its
// record is saved whole after every move, take-back and end
// (record/store.h). The first move makes the file: its flip settles the
// colours, so Red and Black always name the players, the computer as
// "banqi-engine level N", and that is all a resume needs to know of the
// opponent.
#ifndef PLAY_GAMEFILE_H
#define PLAY_GAMEFILE_H

#include <ctime>
#include <string>

#include "engine/engine.h"
#include "play/model.h"
#include "record/record.h"

struct GameFile {
    std::string path;       // the game's file; empty until the first move makes it
    std::string directory;  // where the first move makes it; empty: nowhere
    std::time_t start = 0;  // names the file
    int level = levelDefault;  // the computer's, for its name
    Record record;          // the deal, the date, other tags, the names last written
    bool failed = false;    // a save failed: the game goes on unsaved
    int savedChanges = 0;   // the match's changes() as last saved: a fresh deal's none
};

// The file a game dealt now will be kept in, in directory.
GameFile newGameFileIn(const std::string &directory, const int deal[boardCells], int level,
                       std::time_t start);

// Saves the match when it changed since it was last saved (or never
// was). False when that save failed: no other is tried after it.
bool saveGame(GameFile &file, const Match &match);

// Who plays the record's game, from its Red and Black: the computer as
// "banqi-engine level N" and whether it opened the game, or two players.
// False, with why, when both sides are the computer or its level is none
// of banqi-play's.
bool recordOpponent(const Record &record, Opponent *opponent, int *level, std::string *why);

// The match as the record's game stands, by the record's rules: every
// move made again, and the take-backs.
Match resumedMatch(const Record &record, Opponent opponent);

// The cell of the last move made at the keyboard, where a resumed game's
// cursor goes; the first cell when there is none.
int keyedCell(const Match &match);

#endif
