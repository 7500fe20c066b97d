#include "console_text.h"

#include <windows.h>

#include "platform/big5_fill.h"

namespace {

// From U+2E80 on, where the CJK blocks begin, every Big5 character is wide
// (ideographs, bopomofo, fullwidth forms), except the user-defined ones in
// the private use area; those below (symbols, box drawing, Greek,
// Cyrillic) are East Asian ambiguous.
bool isAmbiguous(wchar_t c) {
    return c < 0x2E80 || (c >= 0xE000 && c <= 0xF8FF);
}

// The UTF-16 of one Big5 character, or 0 when code page 950 has none.
wchar_t fromBig5(const char pair[2]) {
    wchar_t c = 0;
    if (MultiByteToWideChar(big5CodePage, MB_ERR_INVALID_CHARS, pair, 2, &c, 1) != 1)
        return 0;
    return c;
}

}  // namespace

Big5ToConsole::Big5ToConsole() : rule_(fromBig5(big5Rule)) {}

void Big5ToConsole::glyph(unsigned char lead, unsigned char trail, bool ambiguousWide,
                          std::wstring &out) {
    const char pair[2] = {(char)lead, (char)trail};
    wchar_t c = fromBig5(pair);
    if (!c) {
        out += L"? ";  // no such character: a narrow stand-in, filled
        return;
    }
    out += c;
    if (isAmbiguous(c) && !ambiguousWide)
        out += big5RunsRight((unsigned)lead << 8 | trail) ? rule_ : L' ';
}

void Big5ToConsole::convert(const char *text, std::size_t len, bool ambiguousWide,
                            std::wstring &out) {
    std::size_t i = 0;
    if (pendingLead_ >= 0 && len > 0) {
        glyph((unsigned char)pendingLead_, (unsigned char)text[0], ambiguousWide, out);
        pendingLead_ = -1;
        i = 1;
    }
    while (i < len) {
        unsigned char b = (unsigned char)text[i];
        if (!isBig5Lead(b)) {
            out += (wchar_t)b;
            i++;
        } else if (i + 1 < len) {
            glyph(b, (unsigned char)text[i + 1], ambiguousWide, out);
            i += 2;
        } else {
            pendingLead_ = b;
            i++;
        }
    }
}

int consoleAmbiguousWidth() {
    HANDLE scratch = CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE,
                                               FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                               CONSOLE_TEXTMODE_BUFFER, nullptr);
    if (scratch == INVALID_HANDLE_VALUE)
        return 1;
    // A new buffer has its cursor at the top left.
    wchar_t rule = fromBig5(big5Rule);
    DWORD written;
    CONSOLE_SCREEN_BUFFER_INFO info;
    int width = 1;
    if (WriteConsoleW(scratch, &rule, 1, &written, nullptr) &&
        GetConsoleScreenBufferInfo(scratch, &info) && info.dwCursorPosition.X == 2)
        width = 2;
    CloseHandle(scratch);
    return width;
}
