// The language of banqi-play's texts: Traditional Chinese, Simplified
// Chinese or English, chosen from the locale (on Windows the user's UI
// language) or by --lang. The texts are English in the code and looked up
// in GNU gettext catalogs (po/*.po), compiled by msgfmt and built into the
// program, so that it needs no installed locale nor libintl (which MinGW
// lacks) and --lang works whatever the locale.
#ifndef PLAY_LANGUAGE_H
#define PLAY_LANGUAGE_H

#include <map>
#include <string>

enum class Language { traditional, simplified, english };

// The language a locale name asks for ("zh_CN.UTF-8", "en_US", "C"):
// Simplified for zh_CN and zh_SG, Traditional for any other Chinese one
// and for C, POSIX or none, English for every other.
Language languageOfLocale(const std::string &name);

// The language the environment asks for, as gettext reads it: the first
// of LANGUAGE's entries that has a catalog, else LC_ALL, LC_MESSAGES, LANG
// (the first set). On Windows the user's UI language.
Language languageFromEnvironment();

// The language --lang names (zh_TW, zh_CN, en); false for any other.
bool languageNamed(const std::string &name, Language *language);

// A compiled catalog (.mo): msgid, or msgctxt "\4" msgid, to msgstr.
// False when the bytes are not one; fuzzy and empty entries are not
// there, as msgfmt leaves them out.
bool readCatalog(const std::string &mo, std::map<std::string, std::string> *entries);

// Makes language the one tr answers in.
void useLanguage(Language language);
Language currentLanguage();

// The text for msgid in the current language, UTF-8; msgid itself in
// English or when the catalog lacks it. trc for a msgid in a context.
const char *tr(const char *msgid);
const char *trc(const char *context, const char *msgid);

// Mark a text for xgettext where it is defined, alone or in a context;
// tr and trc look it up.
#define N_(text) text
#define NC_(context, text) text

#endif
