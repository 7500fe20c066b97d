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
//
// A game between two machines adds the deal's evidence, and may end by a
// fault; its Deal has "?" for each cell never flipped until the final
// reveal opens them:
//
//     [Deal "P?cX?..."]
//     [Termination "fault"]
//     [Fault "Black: the opening of entry 12 does not match its commitment"]
//     [FaultMessage "7 open 12 30 9f0c... 5e1a..."]
//     [HostCommitments "<33 words>"]  [JoinCommitments "<33 words>"]
//     [HostOpenings "<65 words>"]     [JoinOpenings "<65 words>"]
#ifndef RECORD_RECORD_H
#define RECORD_RECORD_H

#include <bitset>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fairdeal/fairdeal.h"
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
    // The cells whose piece the record does not know: in a game between
    // two machines, those never flipped until the final reveal. deal
    // holds there the pieces the known cells lack, in no order that
    // means anything; every cell the moves flip is known.
    std::bitset<boardCells> unknown;
    std::vector<Move> moves;
    // How a game that its moves do not end ended (gave up, agreed draw,
    // time forfeit, left, fault) or that it goes on; moves that end the
    // game say how themselves.
    Termination termination = unfinished;
    int takeBacks = 0;
    // A fault's side (noSide when none), what it did, in English, and the
    // message that was the fault as received, its bytes, if one was: the
    // record keeps its first maxFaultMessageBytes.
    int faultSide = noSide;
    // Before the first flip nobody has a colour: the fault's side is then
    // its role between the two machines, "Host" or "Joiner", else empty.
    std::string faultRole;
    std::string fault;
    std::string faultMessage;
    // The deal's evidence, from a game between two machines: each side's
    // commitments, and its openings once revealed.
    std::optional<DealCommitments> hostCommitments, joinCommitments;
    std::optional<DealSecrets> hostOpenings, joinOpenings;
};

// The most bytes of a faulty message a record keeps: the longest line
// the network game's protocol allows.
const size_t maxFaultMessageBytes = 4096;

// The Rules tag's value in the records written while taiwan was the only
// rule set: read as taiwan.
extern const char *const oldRecordRules;

// How the record's game ended: as its moves end it, else as its
// termination says.
Termination recordTermination(const Record &record);

// The result that gives: "1-0" red won, "0-1" black won, "1/2-1/2", or
// "*" while unfinished.
std::string recordResult(const Record &record);

// The record as text. Its moves must be legal from its deal, the cells
// they flip known. notes, when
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
// 32 pieces, "?" standing for any the known ones lack), every move (legal
// by the record's rules in its position, each flip showing what the deal
// put there, or a piece an unknown cell can hold, which the cell is then
// known to hold), the result (as the moves end, or as the termination
// says, which ends a game otherwise only after the first flip, but for a
// fault, whose loser the Fault tag names), the deal's evidence (each
// side's commitments and openings of their form; with both sides'
// openings, the check of the whole deal against the flips and the known
// cells, whose failure only a game ended by a fault may keep; once it
// passes, the unknown cells filled from it), tag values (no control
// character) and the size (maxRecordBytes); tolerant of spacing, CRLF or
// LF, move numbers, comments and PGN's marks on moves (d2d3?, b1(R)!?,
// ...), which say nothing of the game. Unknown tags are kept. An error may
// quote the text as it is: show it through escapeControls (text/escape.h).
bool readRecord(const std::string &text, Record *record, RecordError *error);

// The game a record's moves reach from its deal; the moves must be legal.
Game replayRecord(const Record &record, size_t moveCount);

#endif
