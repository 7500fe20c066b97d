// Text output on POSIX: Big5 bytes go out unchanged to files, pipes and
// Big5 terminals; a terminal in any other encoding gets them converted.
// UTF-8 text likewise goes out unchanged but to a terminal in another
// encoding.
// A terminal left in the C (POSIX) locale gets UTF-8, as Python's locale
// coercion does: nobody wants ASCII there. On a UTF-8 terminal the width of
// ambiguous characters is asked of the terminal itself.
#include "platform/textout.h"

#include <iconv.h>
#include <langinfo.h>
#include <unistr.h>
#include <uniwidth.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "big5_transcoder.h"
#include "terminal_probe.h"

namespace {

bool decided = false;
Big5Transcoder *transcoder = nullptr;  // null: write the bytes as they are
iconv_t fromUtf8 = (iconv_t)-1;        // to a terminal not in UTF-8, else none
bool utf8Terminal = false;             // UTF-8 text to pad as Big5 text is
bool ambiguousWide = false;            // the terminal's ambiguous characters two columns

bool isUtf8Codeset(const char *codeset) {
    return std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0;
}

// The codeset to write on the terminal. In the C locale (also when the
// environment names one this system does not have) a UTF-8 locale is put
// in its place for the widths (when there is none, C stays: ASCII).
const char *terminalCodeset() {
    std::setlocale(LC_CTYPE, "");
    const char *name = std::setlocale(LC_CTYPE, nullptr);
    if (name && std::strcmp(name, "C") != 0 && std::strcmp(name, "POSIX") != 0)
        return nl_langinfo(CODESET);
    for (const char *utf8 : {"C.UTF-8", "C.utf8", "UTF-8", "en_US.UTF-8"})
        if (std::setlocale(LC_CTYPE, utf8) && isUtf8Codeset(nl_langinfo(CODESET)))
            return "UTF-8";
    std::setlocale(LC_CTYPE, "C");
    return nl_langinfo(CODESET);
}

void decide() {
    decided = true;
    // A reader that goes away early must not end the program.
    std::signal(SIGPIPE, SIG_IGN);
    if (!isatty(STDOUT_FILENO))
        return;
    const char *codeset = terminalCodeset();
    if (!isUtf8Codeset(codeset))
        fromUtf8 = iconv_open(isBig5Codeset(codeset) ? "CP950" : codeset, "UTF-8");
    if (isBig5Codeset(codeset))
        return;
    utf8Terminal = isUtf8Codeset(codeset);
    ambiguousWide = utf8Terminal && terminalAmbiguousWidth() == 2;
    static Big5Transcoder forTerminal(codeset, ambiguousWide);
    if (forTerminal.ok())
        transcoder = &forTerminal;
}

}  // namespace

void textWrite(const char *text, std::size_t len) {
    if (!decided)
        decide();
    if (!transcoder) {
        std::fwrite(text, 1, len, stdout);
        return;
    }
    static std::string converted;
    converted.clear();
    transcoder->convert(text, len, converted);
    std::fwrite(converted.data(), 1, converted.size(), stdout);
}

void textWriteUtf8(const char *text, std::size_t len) {
    if (!decided)
        decide();
    if (utf8Terminal && !ambiguousWide) {
        // The East Asian ambiguous characters (arrows, ……) take two columns
        // in Chinese text, as Big5's do: a narrow one gets a space after it.
        std::string out;
        const auto *p = (const uint8_t *)text, *end = p + len;
        while (p < end) {
            ucs4_t code;
            int n = u8_mbtouc(&code, p, (size_t)(end - p));
            out.append((const char *)p, (size_t)n);
            if (uc_width(code, "UTF-8") == 1 && uc_width(code, "BIG5") == 2)
                out += ' ';
            p += n;
        }
        std::fwrite(out.data(), 1, out.size(), stdout);
        return;
    }
    if (fromUtf8 == (iconv_t)-1) {
        std::fwrite(text, 1, len, stdout);
        return;
    }
    // A character at a time, so that one the codeset lacks costs only itself.
    std::string out;
    const auto *p = (const uint8_t *)text, *end = p + len;
    while (p < end) {
        ucs4_t code;
        int n = u8_mbtouc(&code, p, (size_t)(end - p));
        char buffer[16];
        char *in = (char *)p, *outp = buffer;
        std::size_t inLeft = (std::size_t)n, outLeft = sizeof buffer;
        iconv(fromUtf8, nullptr, nullptr, nullptr, nullptr);
        if (iconv(fromUtf8, &in, &inLeft, &outp, &outLeft) != (std::size_t)-1 &&
            iconv(fromUtf8, nullptr, nullptr, &outp, &outLeft) != (std::size_t)-1)
            out.append(buffer, (std::size_t)(outp - buffer));
        else
            out.append(uc_width(code, "UTF-8") == 2 ? 2 : 1, '?');
        p += n;
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
}

void textErrorUtf8(const char *text) {
    std::fputs(text, stderr);
}

void textFlush() {
    if (!decided)
        decide();
    std::fflush(stdout);
}
