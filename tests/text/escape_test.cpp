// Text from outside shown safely: each control character escaped byte by
// byte, every other character (UTF-8, Big5, stray bytes) left as it is.
#include "text/escape.h"

#include <gtest/gtest.h>

#include "text/utf8.h"

namespace {

TEST(Escape, ControlCharactersAndOnlyThem) {
    struct Case {
        const char *name;
        std::string text, shown;
    } cases[] = {
        {"printing ASCII and a backslash", "C:\\games x.banqi", "C:\\games x.banqi"},
        {"a title set", "\x1b]0;owned\x07", "\\x1b]0;owned\\x07"},
        {"line ends and a tab", "a\nb\tc\r", "a\\x0ab\\x09c\\x0d"},
        {"NUL", std::string("a\0b", 3), "a\\x00b"},
        {"DEL", "a\x7f", "a\\x7f"},
        {"C1 in UTF-8", "\xC2\x80 \xC2\x9B", "\\xc2\\x80 \\xc2\\x9b"},
        {"C1 as a byte", "\x9B" "31m", "\\x9b31m"},
        {"UTF-8 beyond C1", "\xC2\xA0\xE7\xB4\x85\xE2\x80\x94", "\xC2\xA0\xE7\xB4\x85\xE2\x80\x94"},
        {"Big5", "\xAC\xF5\xA4\xE8", "\xAC\xF5\xA4\xE8"},
        {"bytes that are no UTF-8", "\xFF\xFE\xC0\xAF", "\xFF\xFE\xC0\xAF"},
        {"a character cut short", "\xE2\x80", "\xE2\\x80"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(escapeControls(c.text), c.shown);
        EXPECT_EQ(holdsControl(c.text), c.shown != c.text);
        EXPECT_FALSE(holdsControl(escapeControls(c.text)));
    }
}

// A peer's message kept in a record: every byte comes back, and the text
// between is printable UTF-8.
TEST(Escape, BytesComeBackFromTheirText) {
    std::string every;
    for (int byte = 0; byte < 256; byte++)
        every += (char)byte;
    for (const std::string &bytes : {every, std::string("\\x41 \xE7\xB4\x85 \xE2\x80")}) {
        std::string text = escapeBytes(bytes), back;
        EXPECT_EQ(firstNonUtf8(text), text.size()) << text;
        EXPECT_FALSE(holdsControl(text)) << text;
        ASSERT_TRUE(unescapeBytes(text, &back)) << text;
        EXPECT_EQ(back, bytes);
    }
    EXPECT_EQ(escapeBytes("C:\\g \xE7\xB4\x85\xFF"), "C:\\x5cg \xE7\xB4\x85\\xff");
    for (const char *bad : {"a\\", "\\x4", "\\q41", "\\xg1"}) {
        std::string back = "kept";
        EXPECT_FALSE(unescapeBytes(bad, &back)) << bad;
        EXPECT_EQ(back, "kept");
    }
}

}  // namespace
