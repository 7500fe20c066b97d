// Big5 text on consoles whose code page is not 950: the conversion to
// UTF-16 with its fills, and what textWrite leaves on the console.
#include <gtest/gtest.h>

#include <string>

#include "console/utilwin32.h"
#include "platform/textout.h"
#include "platform/windows/console_text.h"
#include "probe.h"

namespace {

struct Conversion {
    const char *what;
    const char *big5;
    const wchar_t *narrow;  // the ambiguous characters one cell wide
    const wchar_t *wide;    // and two
};

const Conversion conversions[] = {
    {"ASCII as it is", "ab 1\n", L"ab 1\n", L"ab 1\n"},
    {"a rule runs on", "\xA2\x7A\xA2\x77\xA2\x7B", L"\u250C\u2500\u2500\u2500\u2510 ", L"\u250C\u2500\u2510"},
    {"a bar, then a space", "\xA2\x78\xB1\x4E\xA2\x78", L"\u2502 \u5C07\u2502 ", L"\u2502\u5C07\u2502"},
    {"dot and arrows", "\xA1\xB4\xA1\xF4\xA1\xF7", L"\u25CF \u2191 \u2192 ", L"\u25CF\u2191\u2192"},
    {"fullwidth forms are wide", "\xA1\x40\xA1\x41\xA2\xB0", L"\u3000\uFF0C\uFF11", L"\u3000\uFF0C\uFF11"},
    {"no such character", "\xA3\xD0x", L"? x", L"? x"},
};

TEST(Big5ToConsole, ConvertsAndFillsTheNarrowOnes) {
    for (const Conversion &c : conversions) {
        for (bool wide : {false, true}) {
            Big5ToConsole converter;
            std::wstring out;
            converter.convert(c.big5, std::char_traits<char>::length(c.big5), wide, out);
            EXPECT_EQ(out, wide ? c.wide : c.narrow) << c.what << (wide ? ", wide" : ", narrow");
        }
    }
}

TEST(Big5ToConsole, JoinsACharacterSplitBetweenCalls) {
    Big5ToConsole converter;
    std::wstring out;
    converter.convert("a\xB1", 2, false, out);
    EXPECT_EQ(out, L"a");
    converter.convert("\x4E" "b", 2, false, out);
    EXPECT_EQ(out, L"a\u5C07b");
}

// The console on each code page, back on the one it had after each test.
class CodePage : public ::testing::TestWithParam<UINT> {
protected:
    void SetUp() override {
        paintScreen('#', 7);
        ASSERT_TRUE(SetConsoleOutputCP(GetParam()));
    }
    void TearDown() override { SetConsoleOutputCP(before_); }

private:
    UINT before_ = GetConsoleOutputCP();
};

// On every code page a Big5 character takes two cells, whatever width the
// console gives the ambiguous ones; the probe leaves the screen alone.
TEST_P(CodePage, AFrameTakesTwoCellsACharacter) {
    gotoxy(5, 3);
    textPut("\xA2\x7A\xA2\x77\xA2\x73\xA2\x77\xA2\x7B");  // ┌─┬─┐
    EXPECT_EQ(cursorOf(), (Pos{15, 3}));
    EXPECT_EQ(textAt(1, 3, 4), "####");
    EXPECT_EQ(textAt(15, 3, 10), "##########");
    EXPECT_EQ(textAt(1, 2, 80), std::string(80, '#'));
    EXPECT_EQ(textAt(1, 4, 80), std::string(80, '#'));
}

INSTANTIATE_TEST_SUITE_P(Consoles, CodePage, ::testing::Values(437u, 936u, 65001u));

// On code page 950 the bytes go as they are: the console decodes them.
TEST(CodePage950, WritesTheBytes) {
    paintScreen('#', 7);
    UINT before = GetConsoleOutputCP();
    ASSERT_TRUE(SetConsoleOutputCP(950));
    gotoxy(5, 3);
    textPut("\xA2\x77\xB1\x4E");  // ─將
    int cells = cursorOf().x - 5;
    EXPECT_EQ(glyphAt(5, 3), "\xA2\x77");
    EXPECT_EQ(glyphAt(5 + cells / 2, 3), "\xB1\x4E");
    SetConsoleOutputCP(before);
}

}  // namespace
