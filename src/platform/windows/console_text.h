// Big5 text for a console whose output code page is not 950: converted to
// UTF-16 with code page 950's table for WriteConsoleW, so that every
// character shows as itself whatever the code page, and kept two cells a
// character, as on a Big5 console: where the console shows the East Asian
// ambiguous characters (box drawing, ●, arrows) one cell wide, each is
// followed by a fill.
#ifndef PLATFORM_WINDOWS_CONSOLE_TEXT_H
#define PLATFORM_WINDOWS_CONSOLE_TEXT_H

#include <cstddef>
#include <string>

// Big5's own code page: a console on it takes the bytes as they are.
const unsigned big5CodePage = 950;

class Big5ToConsole {
public:
    Big5ToConsole();

    // Appends text, converted, to out; ambiguousWide when the console shows
    // the ambiguous characters two cells wide. A lead byte that ends the
    // text is held back and joined with the first byte of the next call.
    void convert(const char *text, std::size_t len, bool ambiguousWide, std::wstring &out);

private:
    void glyph(unsigned char lead, unsigned char trail, bool ambiguousWide, std::wstring &out);

    wchar_t rule_;  // big5Rule in UTF-16
    int pendingLead_ = -1;
};

// How many cells the process's console gives an ambiguous character: "─"
// is written on a screen buffer of its own, never shown, and the cursor
// read back. 1 when the console cannot be asked.
int consoleAmbiguousWidth();

#endif
