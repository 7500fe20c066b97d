// banqi-play's command line, in the usual GNU form.
#ifndef PLAY_OPTIONS_H
#define PLAY_OPTIONS_H

#include <string>

#include "engine/engine.h"
#include "play/duel.h"
#include "play/language.h"
#include "play/messages.h"
#include "rules/ruleset.h"

struct PlayOptions {
    bool computer = false;       // one player against the computer
    bool computerFirst = false;  // the computer opens the game
    int level = levelDefault;    // the computer's strength, levelMin-levelMax
    RuleSet rules;               // a new game's rules
    bool rulesGiven = false;     // --rules was given
    bool resume = false;         // go on with an unfinished game
    std::string resumeFile;      // that game's file; empty: the latest unfinished
    bool save = true;            // keep the game on disk as it goes
    std::string replay;          // a game record to show, or empty
    bool stats = false;          // print the player's record
    bool languageGiven = false;  // --lang, in place of the locale's language
    Language language = Language::traditional;
    bool piecesGiven = false;    // --pieces, in place of the language's default
    PieceStyle pieces = PieceStyle::glyphs;
    std::string annotate;        // a game record to review onto standard output, or empty
    int threads = 0;             // --annotate's threads; 0: one a core, at most two
    int depth = 0;               // --annotate's fixed depth; 0: the default level's time
    bool host = false;           // --host: wait for an opponent over the network
    int port = 0;                // the host's port; 0: any free one
    std::string join;            // --join HOST[:PORT], or empty
    std::string code;            // --code: the join code, or empty to ask for it
    std::string name;            // --name: what the other side sees; empty: the login name
    bool clockGiven = false;
    TimeControl clock;           // --clock MIN+SEC, the host's
    bool help = false;
    bool version = false;
};

// Reads argv into options. False when something is not understood, with
// error set to a one-line message (without the program's name).
bool parseOptions(int argc, char **argv, PlayOptions *options, std::string *error);

// What --help prints.
extern const Message playUsage;

#endif
