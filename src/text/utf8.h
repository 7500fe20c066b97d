// Telling UTF-8 from other bytes.
#ifndef TEXT_UTF8_H
#define TEXT_UTF8_H

#include <cstddef>
#include <string>

// The length (1 to 4) of the well-formed UTF-8 character at text[at],
// its code point in *codePoint; 0 when the bytes there are none: a stray
// continuation byte, a sequence cut short, an overlong form, a surrogate
// or a code point past U+10FFFF.
int utf8Length(const std::string &text, size_t at, unsigned *codePoint = nullptr);

// Where the first byte that is not UTF-8 lies, or text.size().
size_t firstNonUtf8(const std::string &text);

#endif
