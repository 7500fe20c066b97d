#include "rawmode.h"

#include "platform/mouse.h"
#include "platform/textout.h"
#include "terminal_hooks.h"

#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

namespace {

struct termios original;
struct termios raw;
struct termios idle;
const struct termios *current = &raw;  // raw while reading, idle between reads
int terminalFd = -1;
volatile sig_atomic_t active = 0;

// xterm's mouse reporting of button presses (1000), in the SGR form (1006).
const char mouseOn[] = "\x1b[?1000h\x1b[?1006h";
const char mouseOff[] = "\x1b[?1006l\x1b[?1000l";
volatile sig_atomic_t mouseActive = 0;

void writeOut(const char *sequence) {
    ssize_t written = write(STDOUT_FILENO, sequence, std::strlen(sequence));
    (void)written;  // a terminal gone away has nothing to put back
}

// The modes the shell had, while the program has the terminal.
void giveBack() {
    if (active)
        tcsetattr(terminalFd, TCSANOW, &original);
    if (mouseActive)
        writeOut(mouseOff);
}

// On continue after a stop: raw mode again where the read left off.
void takeUp() {
    if (active)
        tcsetattr(terminalFd, TCSANOW, current);
    if (mouseActive)
        writeOut(mouseOn);
}

void mouseAtExit() { mouseReporting(false); }

// The hooks that give the terminal back on every way out, once.
void hookOnce() {
    static bool hooked = false;
    if (hooked)
        return;
    addTerminalHooks(giveBack, takeUp);
    std::atexit(rawModeLeave);
    std::atexit(mouseAtExit);
    hooked = true;
}

}  // namespace

bool rawModeEnter(int fd) {
    if (active && fd == terminalFd) {
        current = &raw;
        return tcsetattr(fd, TCSANOW, &raw) == 0;
    }
    if (active)
        rawModeLeave();
    struct termios now;
    if (tcgetattr(fd, &now) != 0)
        return false;
    hookOnce();
    original = now;
    raw = now;
    raw.c_iflag &= ~(tcflag_t)(ICRNL | IXON);
    raw.c_lflag &= ~(tcflag_t)(ICANON | ECHO | IEXTEN);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    idle = now;
    idle.c_lflag &= ~(tcflag_t)(ECHO | ECHONL);
    current = &raw;
    terminalFd = fd;
    active = 1;
    if (tcsetattr(fd, TCSANOW, &raw) != 0) {
        active = 0;
        return false;
    }
    return true;
}

void rawModeIdle() {
    if (!active)
        return;
    current = &idle;
    tcsetattr(terminalFd, TCSANOW, &idle);
}

void rawModeLeave() {
    if (!active)
        return;
    tcsetattr(terminalFd, TCSANOW, &original);
    active = 0;
}

void mouseReporting(bool on) {
    if (on == (bool)mouseActive || !isatty(STDOUT_FILENO))
        return;
    hookOnce();
    mouseActive = on;
    // After what is drawn: never inside a sequence the text output holds.
    textFlush();
    writeOut(on ? mouseOn : mouseOff);
}
