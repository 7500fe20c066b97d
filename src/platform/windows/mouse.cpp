// Clicks from the console's mouse input records. Keys are still read by
// the runtime's _getch, so that they come exactly as it gives them: the
// reader only looks at the record first in line, takes it itself when it
// is a click or something _getch would drop, and otherwise calls _getch.
#include "platform/mouse.h"

#include <windows.h>

#include <cstdlib>

namespace {

// The console's input buffer, as _getch opens it: standard input may be
// redirected.
HANDLE consoleInput() {
    static HANDLE h = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                  nullptr);
    return h;
}

// The input mode found before reporting came on, to give back.
DWORD shellMode = 0;
volatile LONG reporting = 0;
DWORD reportingMode = 0;  // the shell's, with mouse input and no quick edit
// While waiting for a record: _getch's own raw mode (no line editing, no
// echo, Ctrl-C a key, not a signal), with mouse input.
const DWORD waitingMode = ENABLE_MOUSE_INPUT | ENABLE_EXTENDED_FLAGS;

COORD lastClick = {-1, -1};
DWORD buttonsDown = 0;     // the buttons held at the last mouse record
bool clickScanNext = false;
bool getchNext = false;    // _getch holds the second code of a key

void giveBack() {
    if (InterlockedExchange(&reporting, 0))
        SetConsoleMode(consoleInput(), shellMode);
}

// Runs on a thread of the system's; the default handler then ends the
// program as it would have.
BOOL WINAPI onControlEvent(DWORD) {
    giveBack();
    return FALSE;
}

void hookOnce() {
    static bool hooked = false;
    if (hooked)
        return;
    std::atexit(giveBack);
    SetConsoleCtrlHandler(onControlEvent, TRUE);
    hooked = true;
}

bool isModifier(WORD vk) {
    switch (vk) {
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_CAPITAL:
    case VK_NUMLOCK:
    case VK_SCROLL:
    case VK_LWIN:
    case VK_RWIN:
        return true;
    }
    return false;
}

// A record _getch returns a code for: a key pressed that gives a
// character, or any other than a modifier (the arrows, Home and the like).
// Seen as _getch sees it, in the console's code page.
bool givesKey(const KEY_EVENT_RECORD &k) {
    return k.bKeyDown && (k.uChar.AsciiChar != 0 || (k.wVirtualKeyCode != 0 && !isModifier(k.wVirtualKeyCode)));
}

// The left button going down: a press or the second press of a double
// click, not a move, a wheel or a release.
bool leftPress(const MOUSE_EVENT_RECORD &m, DWORD before) {
    bool press = m.dwEventFlags == 0 || m.dwEventFlags == DOUBLE_CLICK;
    DWORD left = FROM_LEFT_1ST_BUTTON_PRESSED;
    return press && (m.dwButtonState & left) && !(before & left);
}

// A code from _getch, noting whether another of the same key follows: the
// scan code after a prefix, the second byte of a double-byte character.
int fromGetch() {
    int c = _getch();
    getchNext = c == 0 || c == 224 || IsDBCSLeadByteEx(GetConsoleCP(), (BYTE)c);
    return c;
}

}  // namespace

void mouseReporting(bool on) {
    HANDLE in = consoleInput();
    if (on == (reporting != 0))
        return;
    if (!on) {
        giveBack();
        return;
    }
    DWORD mode;
    if (!GetConsoleMode(in, &mode))
        return;  // no console
    hookOnce();
    shellMode = mode;
    reportingMode = (mode | ENABLE_MOUSE_INPUT | ENABLE_EXTENDED_FLAGS) & ~(DWORD)ENABLE_QUICK_EDIT_MODE;
    buttonsDown = 0;
    InterlockedExchange(&reporting, 1);
    SetConsoleMode(in, reportingMode);
}

bool keysPending() {
    if (clickScanNext || getchNext)
        return true;
    HANDLE in = consoleInput();
    INPUT_RECORD records[128];
    DWORD n = 0;
    if (!PeekConsoleInputA(in, records, 128, &n))
        return false;
    DWORD buttons = buttonsDown;
    for (DWORD i = 0; i < n; i++) {
        const INPUT_RECORD &r = records[i];
        if (r.EventType == KEY_EVENT && givesKey(r.Event.KeyEvent))
            return true;
        if (r.EventType == MOUSE_EVENT && reporting) {
            if (leftPress(r.Event.MouseEvent, buttons))
                return true;
            buttons = r.Event.MouseEvent.dwButtonState;
        }
    }
    return false;
}

void clickPosition(int &x, int &y) {
    // gotoxy puts (1, 1) at the buffer's first cell, and the mouse record
    // counts in the buffer too, whichever part of it the window shows.
    x = lastClick.X + 1;
    y = lastClick.Y + 1;
}

int getchOrClick() {
    if (clickScanNext) {
        clickScanNext = false;
        return clickScan;
    }
    if (!reporting || getchNext)
        return fromGetch();
    HANDLE in = consoleInput();
    SetConsoleMode(in, waitingMode);
    int code = -1;
    while (code < 0) {
        INPUT_RECORD r;
        DWORD n = 0;
        if (!PeekConsoleInputA(in, &r, 1, &n))
            break;  // no console input to look at: _getch alone
        if (n == 0) {
            WaitForSingleObject(in, INFINITE);
            continue;
        }
        if (r.EventType == KEY_EVENT && givesKey(r.Event.KeyEvent))
            break;
        ReadConsoleInputW(in, &r, 1, &n);
        if (r.EventType != MOUSE_EVENT)
            continue;  // a key released, a modifier, focus, a resize
        const MOUSE_EVENT_RECORD &m = r.Event.MouseEvent;
        DWORD before = buttonsDown;
        buttonsDown = m.dwButtonState;
        if (leftPress(m, before)) {
            lastClick = m.dwMousePosition;
            clickScanNext = true;
            code = 0;
        }
    }
    if (code < 0)
        code = fromGetch();
    if (reporting)
        SetConsoleMode(in, reportingMode);
    return code;
}
