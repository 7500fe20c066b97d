// The text forms banqi-engine reads and writes. A cell is a column a-h
// (left to right) and a row 1-4 (row 1 the top row of the play screen), so
// "c2" is cell (2 - 1) * 8 + 2. A flip is its cell, "a1"; a step or a
// capture is its two cells, "a1a2"; a chain of captures the cells of its
// path, "b1b2b3": b1 takes on b2, then on b3.
#ifndef RULES_NOTATION_H
#define RULES_NOTATION_H

#include <string>
#include <vector>

#include "rules/visible.h"
#include "rules/rules.h"

// A decimal number from min to max (both at most 999999999), digits only.
bool parseNumber(const std::string &text, int min, int max, int *value);

std::string cellText(int cell);
std::string moveText(const Move &move);

// Reads a move of the side to move in view: two cells a step when the
// target is empty, else a capture; more cells a chain. Whether it is legal
// is not checked here.
bool parseMove(const std::string &text, const Visible &view, Move *move);

// A move as a game's record writes it: a flip with the piece it showed,
// "d2(p)" (*shown that kind), a step, a capture or a chain as parseMove
// reads it (*shown -1).
bool parseRecordedMove(const std::string &text, const Visible &view, Move *move, int *shown);

// A move as a game's record writes it: shown is the kind a flip showed.
std::string recordedMoveText(const Move &move, int shown);

// A piece letter: capitals for red, lower case for black, K general,
// G advisor, M elephant, R chariot, N horse, C cannon, P soldier.
char kindLetter(int kind);

// The kind a piece letter names, or -1.
int letterKind(char letter);

// The four fields of a position: the board row 1 to row 4 separated by
// '/', each row a piece letter, X for a face-down piece or a digit for
// that many empty cells; the side to move (r, b, or - before the first
// flip); the quiet-ply count; the captured pieces' letters, or -. The
// rule set and the quiet steps are not written.
std::string positionText(const Visible &view);

// Reads the fields (exactly four) into *view, played by rules and with no
// quiet step known, when they parse and the view is one a game can reach
// (the quiet count up to the rules' limit); otherwise leaves *view alone
// and says why.
bool parsePosition(const std::vector<std::string> &fields, Visible *view,
                   std::string *why, const RuleSet &rules = RuleSet());

// The position before the first flip: every cell face down.
Visible startPosition(const RuleSet &rules = RuleSet());

// The position before the quiet steps view knows, and those steps as
// moves: what "position ... moves ..." sends so that the other end sees
// the repetitions view does.
Visible beforeQuietSteps(const Visible &view, std::vector<Move> *steps);

#endif
