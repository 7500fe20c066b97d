/*
 * Checks UTF-8 one character at a time. utf8Length validates and decodes the character at one
 * offset. firstNonUtf8 steps through text by those lengths until a length of 0 marks the first bad
 * byte.
 */
#include "text/utf8.h"

int utf8Length(const std::string &text, size_t at, unsigned *codePoint) {
    unsigned char c = text[at];
    // The lead byte's top bits give the count of continuation bytes: 110 gives 1, 1110 gives 2,
    // and 11110 gives 3. A lone 10 byte or 11111 gives -1.
    int more = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // C0 and C1 would be overlong forms of ASCII; F5 and up lie past U+10FFFF.
    if (more < 0 || (c & 0xFE) == 0xC0 || c > 0xF4 || (more > 0 && at + more >= text.size()))
        return 0;
    unsigned value = more == 0 ? c : c & (0x3F >> more);
    for (int k = 1; k <= more; k++) {
        unsigned char next = text[at + k];
        if ((next & 0xC0) != 0x80)
            return 0;
        value = value << 6 | (next & 0x3F);
    }
    // Two-byte overlongs were already refused by the C0/C1 test, so only three- and four-byte
    // forms are checked here.
    if ((more == 2 && value < 0x800) || (more == 3 && (value < 0x10000 || value > 0x10FFFF)) ||
        (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    if (codePoint)
        *codePoint = value;
    return more + 1;
}

size_t firstNonUtf8(const std::string &text) {
    size_t at = 0;
    while (at < text.size()) {
        int length = utf8Length(text, at);
        if (length == 0)
            return at;
        at += length;
    }
    return at;
}
