/*
 * Picks one of three languages from a locale name, the environment or the Windows UI language, and
 * loads that language's built-in compiled catalog into a map that tr and trc search. current and
 * entries are the shared state, and useLanguage replaces both. Until useLanguage runs, the map is
 * empty and every msgid comes back as it is. readCatalog fills a map only after every entry has
 * been read.
 */
#include "play/language.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#endif

// The compiled catalogs, built from po/*.po (cmake/embed_catalogs.cmake).
extern const unsigned char catalogZhTW[];
extern const std::size_t catalogZhTWSize;
extern const unsigned char catalogZhCN[];
extern const std::size_t catalogZhCNSize;

namespace {

Language current = Language::traditional;
// Keys are msgid, or context, byte 4, msgid, as readCatalog stores them. Clearing the map
// invalidates every pointer that tr and trc handed out earlier.
std::map<std::string, std::string> entries;

bool startsWith(const std::string &text, const char *prefix) {
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// The language whose catalog a locale name fits exactly, if any.
bool catalogFor(const std::string &name, Language *language) {
    // The Simplified names are tested first, because zh_CN and zh_SG would also pass the general
    // zh test below.
    if (startsWith(name, "zh_CN") || startsWith(name, "zh_SG")) {
        *language = Language::simplified;
        return true;
    }
    if (startsWith(name, "zh")) {
        *language = Language::traditional;
        return true;
    }
    if (startsWith(name, "en")) {
        *language = Language::english;
        return true;
    }
    return false;
}

// Joins four bytes from at, least significant first, or most significant first when swapped; at +
// 4 must not pass the end of mo.
std::uint32_t word(const std::string &mo, std::size_t at, bool swapped) {
    std::uint32_t w = 0;
    for (int i = 0; i < 4; i++)
        w |= (std::uint32_t)(unsigned char)mo[at + i] << (swapped ? 24 - 8 * i : 8 * i);
    return w;
}

}  // namespace

Language languageOfLocale(const std::string &name) {
    Language language;
    if (catalogFor(name, &language))
        return language;
    // Reached only when no catalog fits: "C.UTF-8" or an unset locale gives Traditional, and
    // "fr_FR" gives English.
    if (name.empty() || name == "C" || name == "POSIX" || startsWith(name, "C."))
        return Language::traditional;
    return Language::english;
}

Language languageFromEnvironment() {
#ifdef _WIN32
    LANGID id = GetUserDefaultUILanguage();
    if (PRIMARYLANGID(id) != LANG_CHINESE)
        return Language::english;
    int sub = SUBLANGID(id);
    return sub == SUBLANG_CHINESE_SIMPLIFIED || sub == SUBLANG_CHINESE_SINGAPORE
               ? Language::simplified
               : Language::traditional;
#else
    const char *list = std::getenv("LANGUAGE");
    if (list && *list) {
        std::string all = list;
        // The test start <= size lets an empty last entry through. Entries that fit no catalog,
        // such as "fr", are skipped, so "fr:zh_TW" gives Traditional.
        for (std::size_t start = 0; start <= all.size();) {
            std::size_t end = all.find(':', start);
            if (end == std::string::npos)
                end = all.size();
            Language language;
            if (catalogFor(all.substr(start, end - start), &language))
                return language;
            start = end + 1;
        }
    }
    // Only the first variable that is set counts, and its locale decides even when it fits no
    // catalog.
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char *value = std::getenv(variable);
        if (value && *value)
            return languageOfLocale(value);
    }
    return languageOfLocale("");
#endif
}

bool languageNamed(const std::string &name, Language *language) {
    if (name == "zh_TW")
        *language = Language::traditional;
    else if (name == "zh_CN")
        *language = Language::simplified;
    else if (name == "en")
        *language = Language::english;
    else
        return false;
    return true;
}

// The layout the gettext manual gives ("The Format of GNU MO Files"): a
// magic number in the file's byte order, the revision, the count of
// strings, then the offsets of two tables of (length, offset) pairs.
bool readCatalog(const std::string &mo, std::map<std::string, std::string> *out) {
    if (mo.size() < 20)
        return false;
    bool swapped;
    if (word(mo, 0, false) == 0x950412deu)
        swapped = false;
    else if (word(mo, 0, true) == 0x950412deu)
        swapped = true;
    else
        return false;
    std::uint32_t count = word(mo, 8, swapped), originals = word(mo, 12, swapped),
                  translations = word(mo, 16, swapped);
    auto text = [&](std::uint32_t table, std::uint32_t i, std::string *s) {
        // The offsets come from the file, so the sum is taken in 64 bits; for i 2 of a table at
        // 28, the pair spans bytes 44 to 51.
        std::uint64_t at = (std::uint64_t)table + 8ull * i;
        if (at + 8 > mo.size())
            return false;
        std::uint64_t length = word(mo, (std::size_t)at, swapped),
                      offset = word(mo, (std::size_t)at + 4, swapped);
        if (offset + length >= mo.size())  // each string ends in a NUL
            return false;
        *s = mo.substr((std::size_t)offset, (std::size_t)length);
        return true;
    };
    // Entries go into a local map first, so out is replaced only after every pair has been read,
    // and a failing catalog leaves out as it was.
    std::map<std::string, std::string> read;
    for (std::uint32_t i = 0; i < count; i++) {
        std::string original, translation;
        if (!text(originals, i, &original) || !text(translations, i, &translation))
            return false;
        if (!original.empty())  // the header
            read[original] = translation;
    }
    *out = std::move(read);
    return true;
}

void useLanguage(Language language) {
    current = language;
    // Cleared first so that English, which has no catalog, answers each msgid as it is, and a
    // catalog that fails to read leaves no texts of the previous language behind.
    entries.clear();
    if (language == Language::traditional)
        readCatalog(std::string((const char *)catalogZhTW, catalogZhTWSize), &entries);
    else if (language == Language::simplified)
        readCatalog(std::string((const char *)catalogZhCN, catalogZhCNSize), &entries);
}

Language currentLanguage() { return current; }

const char *tr(const char *msgid) {
    auto found = entries.find(msgid);
    // The pointer is into entries and stays valid until the next useLanguage.
    return found == entries.end() ? msgid : found->second.c_str();
}

const char *trc(const char *context, const char *msgid) {
    // Byte 4 joins context and msgid, the key form readCatalog keeps for entries with a msgctxt.
    auto found = entries.find(std::string(context) + '\4' + msgid);
    return found == entries.end() ? msgid : found->second.c_str();
}
