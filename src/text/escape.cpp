/*
 * Shows control characters (C0, DEL and the C1 range) as one \xHH escape per byte. escapeBytes
 * also escapes backslashes and bytes that utf8Length cannot read, so that unescapeBytes turns its
 * output back into the same bytes. Both escaping functions share escapeWith, which walks the text
 * one character or stray byte at a time.
 */
#include "text/escape.h"

#include "text/utf8.h"

size_t controlLength(const std::string &text, size_t at) {
    unsigned char c = text[at];
    if (c < 0x20 || c == 0x7F)
        return 1;
    unsigned codePoint;
    int length = utf8Length(text, at, &codePoint);
    // A byte that starts no readable character counts as a control only if it lies in the C1 range
    // itself, and then as one byte.
    if (length == 0)
        return c >= 0x80 && c <= 0x9F ? 1 : 0;
    // A C1 character written as a multi-byte sequence is escaped whole, every byte of it.
    return codePoint >= 0x80 && codePoint <= 0x9F ? length : 0;
}

namespace {

// The length of the character or byte at text[at] that is kept as it is.
size_t keptLength(const std::string &text, size_t at) {
    int length = utf8Length(text, at);
    // An unreadable byte is passed over on its own, so every scan moves forward.
    return length > 0 ? (size_t)length : 1;
}

}  // namespace

bool holdsControl(const std::string &text) {
    for (size_t at = 0; at < text.size(); at += keptLength(text, at))
        if (controlLength(text, at))
            return true;
    return false;
}

namespace {

const char hexDigits[] = "0123456789abcdef";

// text with the bytes of each control character, and of what else
// escaped() says, written as \xHH.
template <class Escaped>
std::string escapeWith(const std::string &text, Escaped escaped) {
    std::string shown;
    for (size_t at = 0; at < text.size();) {
        size_t length = controlLength(text, at);
        if (length == 0 && !escaped(text, at)) {
            length = keptLength(text, at);
            shown.append(text, at, length);
            at += length;
            continue;
        }
        // A byte that escaped() picked out but controlLength did not is escaped alone; for
        // example, a backslash becomes \x5c.
        for (size_t end = at + (length ? length : 1); at < end; at++) {
            unsigned char c = text[at];
            shown += {'\\', 'x', hexDigits[c >> 4], hexDigits[c & 15]};
        }
    }
    return shown;
}

int hexValue(char c) {
    for (int value = 0; value < 16; value++)
        if (c == hexDigits[value] || c == "0123456789ABCDEF"[value])
            return value;
    return -1;
}

}  // namespace

std::string escapeControls(const std::string &text) {
    return escapeWith(text, [](const std::string &, size_t) { return false; });
}

std::string escapeBytes(const std::string &text) {
    return escapeWith(text, [](const std::string &text, size_t at) {
        return text[at] == '\\' || utf8Length(text, at) == 0;
    });
}

bool unescapeBytes(const std::string &text, std::string *bytes) {
    std::string read;
    for (size_t at = 0; at < text.size(); at++) {
        if (text[at] != '\\') {
            read += text[at];
            continue;
        }
        // Anything but a backslash followed by x and two hex digits is refused, including a
        // backslash with fewer than three characters after it. For example, "a\x5cb" reads back as
        // a, a backslash, b.
        if (at + 3 >= text.size() || text[at + 1] != 'x' || hexValue(text[at + 2]) < 0 ||
            hexValue(text[at + 3]) < 0)
            return false;
        read += (char)(hexValue(text[at + 2]) * 16 + hexValue(text[at + 3]));
        at += 3;
    }
    *bytes = read;
    // *bytes is set only when the whole text was read.
    return true;
}
