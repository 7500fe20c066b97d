// Text from outside a program (a file, the command line, a peer) as it
// may be shown on a terminal or written to stderr: no control character
// in it reaches the terminal to act there (ESC ] 0 ; ... BEL would set
// its title). Every message that quotes such text passes through here.
#ifndef TEXT_ESCAPE_H
#define TEXT_ESCAPE_H

#include <cstddef>
#include <string>

// The length in bytes of the control character at text[at], else 0.
// Control characters: C0 (0x00-0x1F, the newline and tab too), DEL, and
// C1, as U+0080-U+009F in UTF-8 or as a byte 0x80-0x9F that is no part of
// a UTF-8 character, which a terminal set to an 8-bit code may take for
// C1 (0x9B is CSI). Other bytes that are not UTF-8 are no control: Big5,
// for one, never uses 0x80-0x9F.
size_t controlLength(const std::string &text, size_t at);

// Whether text holds a control character.
bool holdsControl(const std::string &text);

// text with each byte of every control character written as \xHH
// ("\x1b"), all else as it is. A line's own end is the caller's to add.
std::string escapeControls(const std::string &text);

// Bytes kept whole in text that must stay printable UTF-8 (a peer's
// message in a record): as escapeControls, and also each byte that is no
// part of a UTF-8 character and the backslash itself written as \xHH, so
// that unescapeBytes gives back the very bytes.
std::string escapeBytes(const std::string &text);
// The bytes escapeBytes wrote as text; false when a backslash in text is
// not followed by x and two hex digits.
bool unescapeBytes(const std::string &text, std::string *bytes);

#endif
