#include "text/escape.h"

#include "text/utf8.h"

size_t controlLength(const std::string &text, size_t at) {
    unsigned char c = text[at];
    if (c < 0x20 || c == 0x7F)
        return 1;
    unsigned codePoint;
    int length = utf8Length(text, at, &codePoint);
    if (length == 0)
        return c >= 0x80 && c <= 0x9F ? 1 : 0;
    return codePoint >= 0x80 && codePoint <= 0x9F ? length : 0;
}

namespace {

// The length of the character or byte at text[at] that is kept as it is.
size_t keptLength(const std::string &text, size_t at) {
    int length = utf8Length(text, at);
    return length > 0 ? (size_t)length : 1;
}

}  // namespace

bool holdsControl(const std::string &text) {
    for (size_t at = 0; at < text.size(); at += keptLength(text, at))
        if (controlLength(text, at))
            return true;
    return false;
}

std::string escapeControls(const std::string &text) {
    static const char hex[] = "0123456789abcdef";
    std::string shown;
    for (size_t at = 0; at < text.size();) {
        size_t length = controlLength(text, at);
        if (length == 0) {
            length = keptLength(text, at);
            shown.append(text, at, length);
            at += length;
            continue;
        }
        for (size_t end = at + length; at < end; at++) {
            unsigned char c = text[at];
            shown += {'\\', 'x', hex[c >> 4], hex[c & 15]};
        }
    }
    return shown;
}
