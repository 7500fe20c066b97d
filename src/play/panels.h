// banqi-play's panels beside the board (play/areas.h): the pieces still
// face down with the chances of the next flip, the move list, and the
// help line for its own keys. Each leaves the cursor at the status line's
// start and the plain attribute in force.
#ifndef PLAY_PANELS_H
#define PLAY_PANELS_H

#include <string>
#include <vector>

#include "play/model.h"
#include "rules/rules.h"

// Each side's kinds with how many lie face down, in the side's colour,
// and the chance in per cent that the next flip is red, and black, or
// that nothing is face down.
void drawHidden(const Game &game);

// The last plies, as many as the area holds, numbered from the game's
// first, the newest last; each number followed by its mark, when marks
// has one for it (a review's "?" or "??").
void drawMoveList(const std::vector<Ply> &history, const std::vector<std::string> &marks = {});

void drawHelp();

// A line of key help at (x, y), UTF-8: plain text, and key names between
// < and > drawn in the key names' attribute.
void drawKeyLine(int x, int y, const char *line);

#endif
