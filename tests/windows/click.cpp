// banqi-click X Y PROGRAM [ARGUMENT...]: runs PROGRAM (a Windows path)
// with its arguments in this console, and once it has turned mouse input
// on, clicks the left button at column X, row Y (from 1, as gotoxy counts)
// through the console's input buffer, as the console does for a click of
// its own. Keys typed meanwhile reach PROGRAM. Exits with PROGRAM's
// status, or 3 when PROGRAM left the console's input mode other than it
// found it.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "probe.h"

namespace {

INPUT_RECORD mouse(COORD at, DWORD buttons) {
    INPUT_RECORD r = {};
    r.EventType = MOUSE_EVENT;
    r.Event.MouseEvent.dwMousePosition = at;
    r.Event.MouseEvent.dwButtonState = buttons;
    return r;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: banqi-click X Y PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    COORD at = {(SHORT)(std::atoi(argv[1]) - 1), (SHORT)(std::atoi(argv[2]) - 1)};
    // A shell's mode without mouse input: its coming on says the game is up.
    const DWORD shell = ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT |
                        ENABLE_QUICK_EDIT_MODE | ENABLE_EXTENDED_FLAGS;
    SetConsoleMode(consoleInput(), shell);

    std::string line = std::string("\"") + argv[3] + "\"";
    for (int i = 4; i < argc; i++)
        line += std::string(" ") + argv[i];
    STARTUPINFOA start = {};
    start.cb = sizeof start;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(argv[3], &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &start,
                        &process)) {
        std::fprintf(stderr, "banqi-click: cannot run %s\n", argv[3]);
        return 2;
    }
    while (!(inputMode() & ENABLE_MOUSE_INPUT) && WaitForSingleObject(process.hProcess, 10) == WAIT_TIMEOUT) {
    }
    INPUT_RECORD click[] = {mouse(at, FROM_LEFT_1ST_BUTTON_PRESSED), mouse(at, 0)};
    DWORD written;
    WriteConsoleInputW(consoleInput(), click, 2, &written);

    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 1;
    GetExitCodeProcess(process.hProcess, &status);
    if (inputMode() != shell) {
        std::fprintf(stderr, "banqi-click: input mode left at %lx, was %lx\n", inputMode(), shell);
        return 3;
    }
    return (int)status;
}
