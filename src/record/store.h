// Where games are kept, and saving one so that a crash, a kill or a power
// cut leaves the last good record, never half of one.
#ifndef RECORD_STORE_H
#define RECORD_STORE_H

#include <cstddef>
#include <ctime>
#include <string>

#include "record/record.h"

// $XDG_DATA_HOME/banqi/games (else ~/.local/share/banqi/games), or
// %APPDATA%\banqi\games on Windows; empty when the environment names no
// such place.
std::string gamesDirectory();

// A new game's file in directory, made there empty (with the folder, as
// needed) by exclusive creation, so that no two programs ever share one,
// and named by the game's start, sortable and without spaces:
// "2026-12-12T18.51.57.banqi", and "-2" and so on after the seconds for
// more games of that second. Empty when the file cannot be made.
std::string newGameFile(const std::string &directory, std::time_t start);

// How saveFile saves: ownerOnly, readable by its owner alone (POSIX; on
// Windows what the folder allows); flushed, on the disk before it takes
// the old file's place; else only written, which a killed program leaves
// whole but a power cut may not, until flushFile.
struct SaveHow {
    bool ownerOnly = false;
    bool flushed = true;
};

// Writes text whole to a file beside path and renames it over path,
// making path's folders as needed. False, with why set, when any step
// fails; path is then as it was.
bool saveFile(const std::string &path, const std::string &text, std::string *why,
              SaveHow how = SaveHow());

// Puts a file saved unflushed, and its folder's entries, on the disk.
bool flushFile(const std::string &path, std::string *why);

// Reads a whole file, or its first atMost bytes. False, with why set, when
// it cannot.
bool readFile(const std::string &path, std::string *text, std::string *why,
              size_t atMost = std::string::npos);

// Reads the record in a file. False, with why set to one line naming the
// file, the line and what is wrong ("games/x.banqi:7: ..."), when the
// file cannot be read or holds no record.
bool loadRecord(const std::string &path, Record *record, std::string *why);

// Saves a game's record to path as saveFile does. Where path lies in a
// games folder with an index of its unfinished games (newGameFile makes
// one), it keeps that index: the game is marked before a save that leaves
// it unfinished and unmarked after one that ends it, so that a crash
// between the two leaves a mark too many, never one too few.
bool saveRecord(const std::string &path, const Record &record, std::string *why);

// The game file in directory written last whose record reads and is
// unfinished; empty when there is none. It looks only at the games the
// folder's index marks, however many are saved beside them; in a folder
// with no index yet, at every file.
std::string latestUnfinished(const std::string &directory);

#endif
