/*
 * Checks the join code: forty bits written as eight characters of a 32-symbol alphabet, shown as
 * two dash-joined groups of four, and read back from what a player types, with case and look-alike
 * letters forgiven.
 */
#include "net/joincode.h"

#include <gtest/gtest.h>

namespace {

// Each group of five bits, from the first byte's high bits down, becomes one digit: 0xF8 starts
// with five ones, digit 31, shown as Z, and a last byte of 0x1F is the final five bits.
TEST(JoinCode, FortyBitsAsEightCharactersHighBitsFirst) {
    struct Case {
        std::uint8_t bytes[5];
        const char *code;
    } cases[] = {
        {{0, 0, 0, 0, 0}, "00000000"},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "ZZZZZZZZ"},
        {{0x00, 0x00, 0x00, 0x00, 0x1F}, "0000000Z"},
        {{0xF8, 0x00, 0x00, 0x00, 0x00}, "Z0000000"},
        // 00001 00010 ... : each group of 5 bits a digit, I, L, O, U skipped
        {{0x08, 0x86, 0x42, 0x98, 0xE8}, "12345678"},
        {{0x84, 0x65, 0x3A, 0x54, 0x5F}, "GHJKMN2Z"},
    };
    for (const Case &each : cases)
        EXPECT_EQ(net::joinCodeFromBytes(each.bytes), each.code);
}

TEST(JoinCode, ShownInTwoGroupsAndFreshEachTime) {
    EXPECT_EQ(net::showJoinCode("7KQ2M9XD"), "7KQ2-M9XD");
    std::string first = net::newJoinCode(), second = net::newJoinCode(), parsed;
    EXPECT_NE(first, second);  // equal once in 2^40
    ASSERT_TRUE(net::parseJoinCode(net::showJoinCode(first), &parsed));
    EXPECT_EQ(parsed, first);
}

TEST(JoinCode, ReadsWhatAPlayerTypes) {
    struct Case {
        const char *typed;
        const char *code;  // null: refused
    } cases[] = {
        {"7KQ2-M9XD", "7KQ2M9XD"},
        {"7kq2-m9xd", "7KQ2M9XD"},
        {"7kq2m9xd", "7KQ2M9XD"},
        {"  7KQ2-M9XD ", "7KQ2M9XD"},
        {"iLoO-1100", "11001100"},
        {"7KQ2 M9XD", nullptr},
        {"7KQ2--M9XD", nullptr},
        {"7KQ-2M9XD", nullptr},
        {"7KQ2-M9X", nullptr},
        {"7KQ2-M9XDA", nullptr},
        {"7KQ2-M9XU", nullptr},  // U is not in the alphabet
        {"7KQ2-M9X!", nullptr},
        {"", nullptr},
        {"   ", nullptr},
    };
    for (const Case &each : cases) {
        // The seed shows that a refused input leaves the output untouched; i, l and o read as 1, 1
        // and 0, while inner spaces, stray dashes and wrong lengths are refused.
        std::string code = "unchanged";
        bool ok = net::parseJoinCode(each.typed, &code);
        EXPECT_EQ(ok, each.code != nullptr) << each.typed;
        EXPECT_EQ(code, each.code ? each.code : "unchanged") << each.typed;
    }
}

}  // namespace
