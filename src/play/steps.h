// The steps of a game on the table: a move played and drawn, the end of
// the game announced, a take-back; and whose turn it is.
#ifndef PLAY_STEPS_H
#define PLAY_STEPS_H

#include <initializer_list>
#include <string>

#include "play/view.h"
#include "rules/rules.h"

// Where a game stands after a step: going on, over (one more key ends the
// program, or U takes back), or left with Esc.
enum Step { keepPlaying, gameOver, leave };

bool versus(const Table &table);
bool computerToMove(const Table &table);

// Big5 pieces put together, and shown on the status line.
std::string joined(std::initializer_list<const char *> parts);
void say(Table &table, std::initializer_list<const char *> parts);

// A side as an announcement names it: against the computer with its
// role, 紅方（電腦）.
std::string who(const Table &table, int side);

// How the game on the table ended (or that it goes on), as the status line
// tells it, with the take-backs it took when there were any. A loss is the
// side to move's.
std::string endText(const Table &table, Termination how);

// The end of the game: kept on the table, told with the key that will end
// the program.
Step announce(Table &table, Termination how);

// Makes a legal move on the table, drawing nothing: the game, the
// history and, at the first flip, the computer's side.
void makeMove(Table &table, const Move &move);

// Plays a legal move and draws what it changed; then whether the side now
// to move has lost or the game is drawn. said, when not empty, is what
// the status line then shows. The game is saved as it then stands.
Step playMove(Table &table, const Move &move, const std::string &said = "");

// U: back to the previous turn, or against the computer to the person's
// previous turn, and saves the game. False when there is nothing to take
// back.
bool takeBack(Table &table);

#endif
