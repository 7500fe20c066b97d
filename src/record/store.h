// Where games are kept, and saving one so that a crash, a kill or a power
// cut leaves the last good record, never half of one.
#ifndef RECORD_STORE_H
#define RECORD_STORE_H

#include <ctime>
#include <string>

#include "record/record.h"

// $XDG_DATA_HOME/banqi/games (else ~/.local/share/banqi/games), or
// %APPDATA%\banqi\games on Windows; empty when the environment names no
// such place.
std::string gamesDirectory();

// A new game's file in directory, named by its start time, "2026-12-12
// 18.51.57.banqi"; a second game of the same second gets "-2" and so on.
std::string newGameFile(const std::string &directory, std::time_t start);

// Writes text whole to a file beside path, flushes it to the disk and
// renames it over path, making path's folders as needed. False, with why
// set, when any step fails; path is then as it was.
bool saveFile(const std::string &path, const std::string &text, std::string *why);

// Reads a whole file. False, with why set, when it cannot.
bool readFile(const std::string &path, std::string *text, std::string *why);

// Reads the record in a file. False, with why set to one line naming the
// file, the line and what is wrong ("games/x.banqi:7: ..."), when the
// file cannot be read or holds no record.
bool loadRecord(const std::string &path, Record *record, std::string *why);

// The game file in directory written last whose record reads and is
// unfinished; empty when there is none.
std::string latestUnfinished(const std::string &directory);

#endif
