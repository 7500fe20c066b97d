// Moves and ends in words, in the screen's cell names: the computer's on
// the status line, a hint, the plies of the move list, and how a game
// ended.
#ifndef PLAY_DESCRIBE_H
#define PLAY_DESCRIBE_H

#include <string>

#include "play/model.h"
#include "rules/rules.h"

// The computer's move in game (before it is played), in the player's
// language: which piece it flipped, moved or took, and where.
//   電腦翻開ｃ２的傌 / 電腦的傌從ｃ２走到ｃ３ / 電腦的傌從ｃ２吃掉ｃ３的卒
// A chain names each piece it takes, a rush says so (messages.h).
std::string describeComputerMove(const Game &game, const Move &move);

// A move of a game, its side first, as a replay tells it:
//   紅方翻開ｃ２的傌 / 紅方的傌從ｃ２走到ｃ３ / 紅方的傌從ｃ２吃掉ｃ３的卒
std::string describeMove(const Ply &ply);

// A suggested move, naming only what the player can see:
//   提示：翻開ｃ２ / 提示：傌從ｃ２走到ｃ３ / 提示：傌從ｃ２吃掉ｃ３的卒
std::string describeHint(const Game &game, const Move &move);

// The engine's choice as a hint and a review tell it, without the hint's
// own words.
std::string describeChoice(const Game &game, const Move &move);

// A ply for the move list, at most moveListGlyphs glyphs, its side first:
//   紅翻開ｃ２的傌 / 紅傌ｃ２走到ｃ３ / 紅傌ｃ２吃ｃ３卒 / 紅傌ｃ２連吃3子 /
//   紅俥ａ１衝ａ４ / 紅俥ａ１衝ａ４包 / Red N c2xc3 p
std::string describePly(const Ply &ply);
const int moveListGlyphs = 8;

// A side as an announcement names it: against the computer with its
// role, 紅方（電腦）.
std::string who(const Match &match, int side);

// How the match ended (or that it goes on), with the take-backs it took
// when there were any. A loss is the side to move's.
std::string endText(const Match &match);

#endif
