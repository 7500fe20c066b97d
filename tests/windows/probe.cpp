/*
 * Reads and drives the console for tests. The CONOUT$ and CONIN$ handles are opened on first use
 * and kept in function statics, so every later call shares them. Cursor, attribute and size all
 * come from one zero-filled screen-buffer query, so a failed query reads as zeros. Helpers convert
 * between the tests' 1-based (x, y) and the console's 0-based cells. Key presses are handed to a
 * runner as files in the directory named by BANQI_KEYS.
 */
#include "probe.h"

#include <cstdio>
#include <cstdlib>
#include <string>

std::ostream &operator<<(std::ostream &os, const Pos &p) {
    return os << "(" << p.x << ", " << p.y << ")";
}

HANDLE activeScreen() {
    static HANDLE h = CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
    return h;
}

HANDLE consoleInput() {
    static HANDLE h = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                  nullptr);
    return h;
}

DWORD inputMode() {
    DWORD mode = 0;
    // If GetConsoleMode fails, mode stays 0.
    GetConsoleMode(consoleInput(), &mode);
    return mode;
}

static CONSOLE_SCREEN_BUFFER_INFO infoOf(HANDLE buffer) {
    CONSOLE_SCREEN_BUFFER_INFO info = {};
    GetConsoleScreenBufferInfo(buffer, &info);
    return info;
}

Pos cursorOf(HANDLE buffer) {
    COORD c = infoOf(buffer).dwCursorPosition;
    // Console cells count from 0, so (0, 0) becomes (1, 1).
    return {c.X + 1, c.Y + 1};
}

WORD attributeOf(HANDLE buffer) {
    return infoOf(buffer).wAttributes;
}

COORD sizeOf(HANDLE buffer) {
    return infoOf(buffer).dwSize;
}

static COORD cell(int x, int y) {
    // Inverse of cursorOf's shift: (1, 1) becomes {0, 0}.
    return {(SHORT)(x - 1), (SHORT)(y - 1)};
}

std::string textAt(int x, int y, int cells, HANDLE buffer) {
    std::string text((std::size_t)cells, '\0');
    DWORD read = 0;
    ReadConsoleOutputCharacterA(buffer, &text[0], (DWORD)cells, cell(x, y), &read);
    // Keeps only the count the console reports as read, so unfilled zero bytes are dropped.
    text.resize(read);
    return text;
}

std::string glyphAt(int x, int y, HANDLE buffer) {
    // ReadConsoleOutputCharacterA takes its count as both the cells to read
    // and the room for their bytes. Wine's console holds a two-byte
    // character in one cell, so there no count fits: read the cell as UTF-16
    // and encode it in the console's code page here.
    WCHAR wide = 0;
    DWORD read = 0;
    ReadConsoleOutputCharacterW(buffer, &wide, 1, cell(x, y), &read);
    char bytes[8];
    int n = WideCharToMultiByte(GetConsoleOutputCP(), 0, &wide, (int)read, bytes,
                                sizeof bytes, nullptr, nullptr);
    // n is 0 when nothing was read or the conversion fails, which yields an empty string.
    return std::string(bytes, n > 0 ? (std::size_t)n : 0);
}

WORD attributeAt(int x, int y, HANDLE buffer) {
    WORD attr = 0;
    DWORD read = 0;
    ReadConsoleOutputAttribute(buffer, &attr, 1, cell(x, y), &read);
    return attr;
}

void paintScreen(char c, WORD attr) {
    HANDLE h = activeScreen();
    COORD size = sizeOf(h);
    // An 80 by 25 buffer gives 2000 cells, filled from the top-left.
    DWORD cells = (DWORD)size.X * (DWORD)size.Y;
    DWORD done;
    FillConsoleOutputCharacterA(h, c, cells, {0, 0}, &done);
    FillConsoleOutputAttribute(h, attr, cells, {0, 0}, &done);
    // Text written later also uses attr.
    SetConsoleTextAttribute(h, attr);
}

int cellsPerBig5Glyph() {
    HANDLE h = activeScreen();
    SetConsoleCursorPosition(h, {0, 0});
    DWORD written;
    WriteFile(h, "\xB1\x4E", 2, &written, nullptr);  // 將
    // The cursor starts at column 1, so after the glyph column 3 gives 2 cells.
    return cursorOf(h).x - 1;
}

bool pressKeys(const char *keys) {
    // Numbers each request: keys-1, keys-2 and so on within this process.
    static int count = 0;
    const char *dir = std::getenv("BANQI_KEYS");
    if (!dir)
        return false;
    count++;
    // Written whole under another name first: the runner must never read
    // half a request.
    std::string name = std::string(dir) + "/keys-" + std::to_string(count);
    std::string partial = name + ".part";
    FILE *f = std::fopen(partial.c_str(), "w");
    if (!f)
        return false;
    std::fputs(keys, f);
    std::fclose(f);
    // Returns false if the rename fails.
    return MoveFileExA(partial.c_str(), name.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}
