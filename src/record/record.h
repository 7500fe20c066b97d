// A game's record as text, in the manner of PGN: tag pairs, then the
// moves in banqi-engine's notation, then the result. UTF-8, one game a
// file.
//
//     [Event "banqi-play"]
//     [Date "2026.12.12"]
//     [Red "banqi-engine level 3"]
//     [Black "Player"]
//     [Rules "olympiad+chain"]     the rule set, written canonically
//     [Deal "PKcXX..."]            32 letters, row 1 a-h, then rows 2-4
//     [Result "0-1"]
//     [Termination "no pieces"]
//     [TakeBacks "0"]
//
//     1. d2(p) b1(R) 2. d2d3 {a comment} b1b2 ... 0-1
//
// A flip is its cell and the letter of the piece it showed; a step or a
// capture its two cells; a chain of captures the cells of its path,
// "b1b2b3". Moves are numbered by the first player's. A record without the
// Rules tag, or with the value records wrote while taiwan was the only
// rule set, is played by taiwan.
#ifndef RECORD_RECORD_H
#define RECORD_RECORD_H

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "rules/ending.h"
#include "rules/rules.h"

struct Record {
    // Tags other than the ones below, in the order read; kept as they are.
    std::vector<std::pair<std::string, std::string>> otherTags;
    std::string event = "banqi-play";
    std::string date;   // YYYY.MM.DD
    std::string red = "?";
    std::string black = "?";
    RuleSet rules;         // what its moves and its end are judged by
    int deal[boardCells];  // piece ids as dealt, row by row
    std::vector<Move> moves;
    // How a game that its moves do not end ended (gave up, agreed draw)
    // or that it goes on; moves that end the game say how themselves.
    Termination termination = unfinished;
    int takeBacks = 0;
};

// The Rules tag's value in the records written while taiwan was the only
// rule set: read as taiwan.
extern const char *const oldRecordRules;

// How the record's game ended: as its moves end it, else as its
// termination says.
Termination recordTermination(const Record &record);

// The result that gives: "1-0" red won, "0-1" black won, "1/2-1/2", or
// "*" while unfinished.
std::string recordResult(const Record &record);

// The record as text. Its moves must be legal from its deal. notes, when
// given, has a text for each move, written right after it: a PGN mark
// such as "??", a space and a {comment}.
std::string recordText(const Record &record, const std::vector<std::string> &notes = {});

// The longest record read. The longest game the rules allow is some
// 11,300 moves under olympiad (each of 32 flips and at most 31 captures
// followed by at most 179 quiet moves), which a record writes in some
// 80 KB: 1 MiB leaves room for comments and tags, and a file of gigabytes
// is refused unread.
const size_t maxRecordBytes = 1 << 20;

// Why a text is not a record: the line (from 1) and what is wrong.
struct RecordError {
    int line = 0;
    std::string what;
};

// Reads a record: strict about the rule set (one it knows), the deal (the
// 32 pieces), every move (legal by the record's rules in its position,
// each flip showing what the deal put there), the
// result (as the moves end, or as the termination says, which gives up or
// agrees a draw only after the first flip), tag values (no control
// character) and the size (maxRecordBytes); tolerant of spacing, CRLF or
// LF, move numbers, comments and PGN's marks on moves (d2d3?, b1(R)!?,
// ...), which say nothing of the game. Unknown tags are kept. An error may
// quote the text as it is: show it through escapeControls (text/escape.h).
bool readRecord(const std::string &text, Record *record, RecordError *error);

// The game a record's moves reach from its deal; the moves must be legal.
Game replayRecord(const Record &record, size_t moveCount);

#endif
