// Choosing the language, reading a compiled catalog, and filling a
// message's blanks in the order its translation needs.
#include "play/language.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "play/messages.h"

namespace {

// Only the language and territory decide: zh_TW, zh_HK and a bare zh give traditional, and zh_CN
// and zh_SG give simplified, whatever the charset. Any other language gives english, and C, POSIX
// or an empty name fall back to traditional.
TEST(Language, FromALocaleName) {
    struct Case {
        const char *locale;
        Language want;
    } cases[] = {
        {"zh_TW.UTF-8", Language::traditional}, {"zh_TW.Big5", Language::traditional},
        {"zh_HK", Language::traditional},       {"zh", Language::traditional},
        {"zh_CN.UTF-8", Language::simplified},  {"zh_SG.GBK", Language::simplified},
        {"en_US.UTF-8", Language::english},     {"en", Language::english},
        {"de_DE.UTF-8", Language::english},     {"fr", Language::english},
        {"C", Language::traditional},           {"C.UTF-8", Language::traditional},
        {"POSIX", Language::traditional},       {"", Language::traditional},
    };
    // Streaming the locale into the failure names the case that went wrong.
    for (const Case &c : cases)
        EXPECT_EQ(languageOfLocale(c.locale), c.want) << c.locale;
}

#ifndef _WIN32
// As gettext reads them: LANGUAGE's first entry with a catalog, else the
// first of LC_ALL, LC_MESSAGES and LANG that is set.
TEST(Language, FromTheEnvironment) {
    struct Case {
        const char *language, *all, *messages, *lang;
        Language want;
    } cases[] = {
        {"", "", "", "", Language::traditional},
        {"", "", "", "de_DE.UTF-8", Language::english},
        {"", "", "zh_CN.UTF-8", "en_US.UTF-8", Language::simplified},
        {"", "C.UTF-8", "zh_CN.UTF-8", "en_US.UTF-8", Language::traditional},
        {"fr:zh_CN:en", "C", "", "", Language::simplified},
        {"fr", "", "", "zh_TW.UTF-8", Language::traditional},
        {"en", "zh_CN.UTF-8", "", "", Language::english},
    };
    // The cases share one process, so each sets all four variables, overwriting with the third
    // argument 1. An empty value counts as unset: in the second case LC_ALL and LC_MESSAGES are
    // empty and LANG alone gives english.
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.language) + "|" + c.all + "|" + c.messages + "|" + c.lang);
        setenv("LANGUAGE", c.language, 1);
        setenv("LC_ALL", c.all, 1);
        setenv("LC_MESSAGES", c.messages, 1);
        setenv("LANG", c.lang, 1);
        // In the fifth case fr has no catalog, so zh_CN is taken even though LC_ALL is C; in the
        // last, LANGUAGE's en wins over LC_ALL.
        EXPECT_EQ(languageFromEnvironment(), c.want);
    }
}
#endif

// Only the three full names are accepted; a bare zh, which languageOfLocale reads as traditional,
// is refused here.
TEST(Language, TheNamesLangTakes) {
    Language language;
    EXPECT_TRUE(languageNamed("zh_CN", &language) && language == Language::simplified);
    EXPECT_TRUE(languageNamed("zh_TW", &language) && language == Language::traditional);
    EXPECT_TRUE(languageNamed("en", &language) && language == Language::english);
    EXPECT_FALSE(languageNamed("fr", &language));
    EXPECT_FALSE(languageNamed("zh", &language));
}

// A catalog as msgfmt lays it out, in either byte order: the header entry
// (msgid "") and one more.
std::string moFile(bool bigEndian, const std::string &id, const std::string &str) {
    std::string out;
    // Appends w as four bytes, most significant first when bigEndian, else least significant
    // first.
    auto put = [&](std::uint32_t w) {
        for (int i = 0; i < 4; i++)
            out += (char)(bigEndian ? w >> (24 - 8 * i) : w >> (8 * i));
    };
    // The seven header words take 28 bytes, and each table holds count pairs of length and offset
    // at 8 bytes each, so translations start at 44 and the strings at 60.
    const std::uint32_t count = 2, originals = 28, translations = originals + 8 * count,
                        strings = translations + 8 * count;
    put(0x950412de);
    put(0);
    put(count);
    put(originals);
    put(translations);
    put(0);  // no hash table
    put(0);
    std::string header = "Content-Type: text/plain; charset=UTF-8\n";
    std::uint32_t at = strings;
    // Original i pairs with translation i, the empty header id first. Lengths leave out the
    // closing NUL but at steps past it: with id "Red", "" sits at 60, "Red" at 61 and the header
    // at 65.
    put(0), put(at), at += 1;  // ""
    put((std::uint32_t)id.size()), put(at), at += (std::uint32_t)id.size() + 1;
    put((std::uint32_t)header.size()), put(at), at += (std::uint32_t)header.size() + 1;
    put((std::uint32_t)str.size()), put(at);
    out += std::string(1, '\0') + id + '\0' + header + '\0' + str + '\0';
    return out;
}

TEST(Catalog, ReadInEitherByteOrder) {
    for (bool bigEndian : {false, true}) {
        std::map<std::string, std::string> entries;
        // The byte 4 is gettext's separator between a context and its msgid, so the key read back
        // keeps the context.
        ASSERT_TRUE(readCatalog(moFile(bigEndian, std::string("piece\4") + "帥", "帅"), &entries));
        EXPECT_EQ(entries.size(), 1u);  // the header is no text
        EXPECT_EQ(entries[std::string("piece\4") + "帥"], "帅");
    }
}

TEST(Catalog, RefusesWhatIsNotOne) {
    std::string good = moFile(false, "Red", "紅方");
    std::map<std::string, std::string> entries{{"kept", "as it was"}};
    std::string badMagic = good;
    badMagic[0] = 0;
    // Dropping three bytes takes the last string's NUL and part of its text, so its offset and
    // length run past the end.
    std::string cut = good.substr(0, good.size() - 3);
    for (const std::string &bad : {std::string(), std::string("short"), badMagic, cut}) {
        EXPECT_FALSE(readCatalog(bad, &entries));
        // Every refusal leaves the map as it was: nothing cleared, nothing partly added.
        EXPECT_EQ(entries.size(), 1u);
    }
}

// useLanguage holds for later say calls. In English the captured piece, the fifth blank, comes
// before its cell, the fourth; the traditional text keeps the order given.
TEST(Message, BlanksFilledInTheTranslationsOrder) {
    useLanguage(Language::english);
    EXPECT_EQ(say(msgToldCapture, {"Red", "N", "c2", "c3", "p"}), "Red's N at c2 took p at c3.");
    useLanguage(Language::traditional);
    EXPECT_EQ(say(msgToldCapture, {"紅方", "傌", "ｃ２", "ｃ３", "卒"}), "紅方的傌從ｃ２吃掉ｃ３的卒");
    EXPECT_EQ(say(msgTakeBacks, {"和局。", "2"}), "和局。悔棋 2 次。");
}

}  // namespace
