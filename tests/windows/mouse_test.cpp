// banqi-play's key read on the console's input records: the test puts
// mouse and key records into this console's input buffer, as a click or a
// key press would, and reads them back through readKey.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/mouse.h"
#include "play/keys.h"
#include "ui/layout.h"

#include "probe.h"

namespace {

INPUT_RECORD key(WCHAR ch, WORD vk, WORD scan, bool down = true, DWORD state = 0) {
    INPUT_RECORD r = {};
    r.EventType = KEY_EVENT;
    r.Event.KeyEvent.bKeyDown = down;
    r.Event.KeyEvent.wRepeatCount = 1;
    r.Event.KeyEvent.wVirtualKeyCode = vk;
    r.Event.KeyEvent.wVirtualScanCode = scan;
    r.Event.KeyEvent.uChar.UnicodeChar = ch;
    r.Event.KeyEvent.dwControlKeyState = state;
    return r;
}

INPUT_RECORD letter(char c, bool down = true) {
    return key((WCHAR)c, (WORD)(c >= 'a' ? c - 'a' + 'A' : c), 0, down);
}

// Buffer coordinates from 0, as the console counts them.
INPUT_RECORD mouse(SHORT x, SHORT y, DWORD buttons, DWORD flags = 0) {
    INPUT_RECORD r = {};
    r.EventType = MOUSE_EVENT;
    r.Event.MouseEvent.dwMousePosition = {x, y};
    r.Event.MouseEvent.dwButtonState = buttons;
    r.Event.MouseEvent.dwEventFlags = flags;
    return r;
}

const DWORD left = FROM_LEFT_1ST_BUTTON_PRESSED;
const DWORD right = RIGHTMOST_BUTTON_PRESSED;

void put(const std::vector<INPUT_RECORD> &records) {
    FlushConsoleInputBuffer(consoleInput());
    DWORD written = 0;
    WriteConsoleInputW(consoleInput(), records.data(), (DWORD)records.size(), &written);
    ASSERT_EQ(written, records.size());
}

struct Read {
    const char *name;
    std::vector<INPUT_RECORD> records;
    std::vector<int> keys;  // what readKey gives, in order
    int x, y;               // where the last click was, from 1
};

void PrintTo(const Read &r, std::ostream *os) { *os << r.name; }

class Reporting : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(consoleInput(), INVALID_HANDLE_VALUE);
        mouseReporting(true);
    }
    void TearDown() override { mouseReporting(false); }
};

class ReportingReads : public Reporting, public ::testing::WithParamInterface<Read> {};

TEST_P(ReportingReads, ReadsClicksAndKeysInTheirOrder) {
    const Read &r = GetParam();
    put(r.records);
    for (int expected : r.keys)
        EXPECT_EQ(readKey(), expected);
    if (r.x) {
        int x = 0, y = 0;
        clickPosition(x, y);
        EXPECT_EQ(x, r.x);
        EXPECT_EQ(y, r.y);
    }
}

INSTANTIATE_TEST_SUITE_P(Records, ReportingReads, ::testing::Values(
    Read{"a left click", {mouse(10, 4, left), mouse(10, 4, 0)}, {keyClick}, 11, 5},
    Read{"a double click is two",
         {mouse(5, 6, left), mouse(5, 6, 0), mouse(5, 6, left, DOUBLE_CLICK), mouse(5, 6, 0), letter('s')},
         {keyClick, keyClick, keyS}, 6, 7},
    Read{"moves, the right button and the wheel are no clicks",
         {mouse(1, 1, 0, MOUSE_MOVED), mouse(2, 2, right), mouse(2, 2, 0), mouse(2, 2, 0, MOUSE_WHEELED),
          mouse(3, 3, left, MOUSE_MOVED), mouse(3, 3, 0), letter('u')},
         {keyUndo}, 0, 0},
    Read{"a click before a key and after it",
         {letter('g'), letter('g', false), mouse(20, 2, left), mouse(20, 2, 0), letter('h')},
         {keyG, keyClick, keyHint}, 21, 3},
    Read{"keys as _getch gives them",
         {key(0, VK_SHIFT, 0x2A, true, SHIFT_PRESSED), key('T', 'T', 0x14, true, SHIFT_PRESSED),
          key(0, VK_SHIFT, 0x2A, false), key(0, VK_UP, 0x48), key(0, VK_UP, 0x48, false), letter(' '),
          letter('x')},
         {keyT, keyUp, keySpace, keyRefused}, 0, 0}));

// Keys or clicks still waiting, as after a paste: key releases, moves and
// the other buttons are none.
TEST_F(Reporting, KeysPendingSaysWhetherAnotherKeyWaits) {
    put({letter('u'), letter('u', false), letter('u'), letter('u', false), mouse(4, 4, right),
         mouse(4, 4, 0), mouse(5, 5, 0, MOUSE_MOVED)});
    EXPECT_TRUE(keysPending());
    EXPECT_EQ(readKey(), keyUndo);
    EXPECT_TRUE(keysPending());
    EXPECT_EQ(readKey(), keyUndo);
    EXPECT_FALSE(keysPending());
    put({mouse(3, 3, left), mouse(3, 3, 0)});
    EXPECT_TRUE(keysPending());
    EXPECT_EQ(readKey(), keyClick);
    EXPECT_FALSE(keysPending());
}

// Ctrl-C while a key is awaited is a key, as with _getch alone; between
// reads it ends the program. So it is typed only once the read waits.
TEST(Mouse, CtrlCWhileAKeyIsAwaitedIsAKey) {
    FlushConsoleInputBuffer(consoleInput());
    mouseReporting(true);
    bool waited = false;
    std::thread typist([&] {
        for (int i = 0; i < 60000 && !waited; i++) {
            waited = !(inputMode() & ENABLE_PROCESSED_INPUT);
            Sleep(1);
        }
        std::vector<INPUT_RECORD> keys = {key(3, 'C', 0x2E, true, LEFT_CTRL_PRESSED), letter('a')};
        DWORD written = 0;
        WriteConsoleInputW(consoleInput(), waited ? keys.data() : keys.data() + 1, waited ? 2 : 1, &written);
    });
    int first = readKey();
    typist.join();
    ASSERT_TRUE(waited) << "the read never took Ctrl-C as a key";
    EXPECT_EQ(first, keyRefused);
    EXPECT_EQ(readKey(), keyThreats);
    mouseReporting(false);
}

TEST(Mouse, ReportingTakesTheMouseFromQuickEditAndGivesTheModeBack) {
    const DWORD shell = ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT |
                        ENABLE_QUICK_EDIT_MODE | ENABLE_EXTENDED_FLAGS;
    ASSERT_TRUE(SetConsoleMode(consoleInput(), shell));
    mouseReporting(true);
    DWORD on = inputMode();
    EXPECT_TRUE(on & ENABLE_MOUSE_INPUT) << std::hex << on;
    EXPECT_FALSE(on & ENABLE_QUICK_EDIT_MODE) << std::hex << on;
    EXPECT_TRUE(on & ENABLE_PROCESSED_INPUT) << "Ctrl-C ends the program between reads " << std::hex << on;

    // A read leaves reporting's mode in force after it.
    put({letter('s')});
    EXPECT_EQ(readKey(), keyS);
    EXPECT_EQ(inputMode(), on);

    mouseReporting(false);
    EXPECT_EQ(inputMode(), shell);
}

// mouse_child, beside this program, turns reporting on and exits (exit)
// or waits (wait) until Ctrl-C ends it; the mode must be the shell's again
// either way.
BOOL WINAPI passOver(DWORD) { return TRUE; }

class ModeGivenBack : public ::testing::TestWithParam<const char *> {};

TEST_P(ModeGivenBack, WhenTheProgramEnds) {
    const DWORD shell = ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT |
                        ENABLE_QUICK_EDIT_MODE | ENABLE_EXTENDED_FLAGS;
    ASSERT_TRUE(SetConsoleMode(consoleInput(), shell));
    wchar_t path[MAX_PATH];
    DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring child(path, length);
    child = child.substr(0, child.find_last_of(L"\\/") + 1) + L"mouse_child.exe";
    std::string how = GetParam();
    std::wstring line = L"mouse_child " + std::wstring(how.begin(), how.end());
    STARTUPINFOW start = {};
    start.cb = sizeof start;
    PROCESS_INFORMATION process = {};
    ASSERT_TRUE(CreateProcessW(child.c_str(), &line[0], nullptr, nullptr, FALSE,
                               0, nullptr, nullptr, &start, &process));
    if (how == "wait") {
        while (!(inputMode() & ENABLE_MOUSE_INPUT))
            Sleep(1);
        // To every program on this console; this one lets it pass. The
        // event reaches this program in its own time, maybe after the
        // child has gone, so the handler stays: without it the event
        // would end this program, report unwritten.
        SetConsoleCtrlHandler(passOver, TRUE);
        EXPECT_TRUE(GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0));
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    EXPECT_EQ(inputMode(), shell) << std::hex << inputMode();
}

INSTANTIATE_TEST_SUITE_P(Child, ModeGivenBack, ::testing::Values("exit", "wait"));

TEST(Mouse, WithoutReportingAClickIsDropped) {
    put({mouse(10, 4, left), mouse(10, 4, 0), letter('h')});
    EXPECT_EQ(readKey(), keyHint);
}

}  // namespace
