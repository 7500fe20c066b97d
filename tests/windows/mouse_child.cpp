// For mouse_test: turns mouse reporting on and then, as its argument
// says, returns from main ("exit") or waits to be ended ("wait").
#include <windows.h>

#include <cstring>

#include "platform/mouse.h"

int main(int argc, char **argv) {
    mouseReporting(true);
    if (argc > 1 && std::strcmp(argv[1], "wait") == 0)
        Sleep(INFINITE);
    return 0;
}
