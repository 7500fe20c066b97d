// Text output on Windows: the Big5 bytes go as they are to files, pipes
// and consoles on code page 950; any other console gets them as UTF-16.
// UTF-8 text goes as it is to files and pipes, as UTF-16 to any console.
#include "platform/textout.h"

#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "console_text.h"

namespace {

// The console behind stream, or null when it is a file or a pipe. Asked
// on every write, so that a redirection made while running (freopen, dup2
// onto its descriptor) is followed.
HANDLE consoleOf(FILE *stream) {
    HANDLE h = (HANDLE)_get_osfhandle(_fileno(stream));
    DWORD mode;
    if (h == INVALID_HANDLE_VALUE || !GetConsoleMode(h, &mode))
        return nullptr;
    return h;
}

HANDLE consoleOfStdout() { return consoleOf(stdout); }

// UTF-8 text to stream: as it is to files and pipes; as UTF-16 for
// WriteConsoleW to a console, which shows every character whatever the
// console's code page.
void writeUtf8(FILE *stream, const char *text, std::size_t len) {
    HANDLE console = consoleOf(stream);
    if (!console) {
        std::fwrite(text, 1, len, stream);
        return;
    }
    std::fflush(stream);
    int n = MultiByteToWideChar(CP_UTF8, 0, text, (int)len, nullptr, 0);
    std::wstring wide((std::size_t)n, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, (int)len, &wide[0], n);
    DWORD written;
    WriteConsoleW(console, wide.data(), (DWORD)wide.size(), &written, nullptr);
}

// Whether the console shows ambiguous characters two cells wide, asked
// again only when its code page has changed, as the answer may with it.
bool ambiguousWide(UINT codePage) {
    static UINT askedOn = 0;
    static bool wide = false;
    if (codePage != askedOn) {
        wide = consoleAmbiguousWidth() == 2;
        askedOn = codePage;
    }
    return wide;
}

}  // namespace

void textWrite(const char *text, std::size_t len) {
    HANDLE console = consoleOfStdout();
    if (!console) {
        // Files and pipes: the C stream in text mode, so "\n" becomes CRLF.
        std::fwrite(text, 1, len, stdout);
        return;
    }
    // Whatever else went through stdout's C buffer goes out first, so the
    // order on the screen stays the order of the calls. The console itself
    // starts a new line at "\n".
    std::fflush(stdout);
    DWORD written;
    UINT codePage = GetConsoleOutputCP();
    if (codePage == big5CodePage) {
        // WriteFile, which the console decodes in its code page. On Windows
        // the C stream would do as well, but Wine's C runtime hands console
        // text over as Latin-1 and the characters come out as mojibake.
        WriteFile(console, text, (DWORD)len, &written, nullptr);
        return;
    }
    static Big5ToConsole converter;
    static std::wstring wide;
    wide.clear();
    converter.convert(text, len, ambiguousWide(codePage), wide);
    WriteConsoleW(console, wide.data(), (DWORD)wide.size(), &written, nullptr);
}

void textWriteUtf8(const char *text, std::size_t len) {
    writeUtf8(stdout, text, len);
}

void textErrorUtf8(const char *text) {
    writeUtf8(stderr, text, std::strlen(text));
}

void textFlush() {
    std::fflush(stdout);
}
