// Long work (the engine's search) on a thread of its own, while the
// program's own thread keeps the screen: a resize meanwhile is drawn at
// once, not when the work is done.
#ifndef PLAY_BESIDE_H
#define PLAY_BESIDE_H

#include <functional>

// Runs work to its end on another thread; meanwhile redraws the screen
// after each resize (redrawIfResized), and calls meanwhile, when given,
// every few milliseconds on the program's own thread. Keys typed
// meanwhile wait unread, unless meanwhile reads them.
void runBeside(const std::function<void()> &work, const std::function<void()> &meanwhile = {});

#endif
