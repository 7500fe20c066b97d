// On Windows the console's buffer keeps its size under the program: no
// size to watch and no redraw.
#include "platform/window_size.h"

#include <windows.h>

bool onTerminal() {
    DWORD mode;
    return GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) &&
           GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode);
}

bool windowSize(int &, int &) { return false; }

void onWindowResize(void (*)()) {}

void redrawIfResized() {}

bool waitForResize() { return false; }
