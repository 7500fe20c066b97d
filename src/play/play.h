// One game of dark chess on the play screen, for two players at one
// keyboard or for one against the computer: one loop reads each event (a
// key, a click, the computer's move), lets the match and the view act on
// it, then saves once and draws once.
#ifndef PLAY_PLAY_H
#define PLAY_PLAY_H

#include "engine/engine.h"
#include "play/gamefile.h"
#include "play/model.h"
#include "play/view.h"

// Plays the match, a fresh deal or a resumed game, until it ends and a
// key is pressed, or the player leaves with Esc. Against the computer,
// engine plays its side at its level; it is not used in a game for two.
// file, when not null, keeps the game on disk as it goes, and the
// player's record counts its end. Leaves the play screen on the terminal.
void playGame(Match &match, View &view, Engine &engine, GameFile *file);

#endif
