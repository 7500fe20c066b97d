// The player's record: wins, draws and losses against each level of the
// computer, and the results of games for two, kept in a small text file
// in the data directory and counted once as each game ends.
//
//     # banqi-play: the player's record
//     level-3 5 2 1          wins, draws, losses against level 3
//     two-players 3 1 2      red's wins, draws, black's wins
#ifndef PLAY_TALLY_H
#define PLAY_TALLY_H

#include <string>

#include "engine/engine.h"
#include "play/model.h"
#include "record/record.h"

struct Score {
    int wins = 0, draws = 0, losses = 0;
};

struct Tally {
    Score levels[levelMax];  // the person's against level 1 to 5, at [level - 1]
    Score twoPlayers;        // red's: its losses are black's wins
};

// $XDG_DATA_HOME/banqi/stats (else ~/.local/share/banqi/stats), or
// %APPDATA%\banqi\stats on Windows: beside the games folder. Empty when
// the environment names no such place.
std::string tallyFile();

std::string tallyText(const Tally &tally);

// Reads a tally's text: lines in any order, a line left out counting
// nothing; comments (#) and blank lines skipped, LF or CRLF. False, with
// the line and what is wrong, for anything else.
bool readTally(const std::string &text, Tally *tally, RecordError *error);

// Reads the tally in a file; a file that is not there holds an empty
// one. False, with why set to "FILE:LINE: what" (or why it cannot be
// read), otherwise.
bool loadTally(const std::string &path, Tally *tally, std::string *why);

// One game's result: red won, black won, or drawn.
enum Outcome { redWon, blackWon, drawn };

// The result of the match that ended, as its termination says: a loss is
// the side to move's.
Outcome outcomeOf(const Match &match);

// Adds a game's result: against the computer at level playing
// computerSide, or for two players when level is 0.
void countResult(Tally *tally, int level, int computerSide, Outcome outcome);

// In the player's language, as the end of a game and --stats show them:
//   你對第3級：5勝2和1負 / 雙人對局：紅3勝 黑2勝 1和
std::string levelLine(const Tally &tally, int level);
std::string twoPlayersLine(const Tally &tally);

// Counts the match that has just ended (against the computer at level,
// when it is not a game for two) in the player's record file and returns
// the record against that opponent, in the player's language, for the screen. A file that
// cannot be read as a tally is left as it is and the game not counted;
// the line then says so, as it does when the file cannot be written.
std::string countGame(const Match &match, int level);

#endif
