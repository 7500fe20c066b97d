// Long work (the engine's search) on a thread of its own, while the
// program's own thread keeps the screen: a resize meanwhile is drawn at
// once, not when the work is done.
#ifndef PLAY_BESIDE_H
#define PLAY_BESIDE_H

#include <functional>

// Runs work to its end on another thread; meanwhile redraws the screen
// after each resize (redrawIfResized). Keys typed meanwhile wait unread.
void runBeside(const std::function<void()> &work);

#endif
