/*
 * Turns banqi-play's command line into a PlayOptions, or into the message for its first mistake.
 * parseOptions resets the options and reads each option with getopt_long, checking each argument
 * as it comes: counts through parseCount, and rules, clock, name and language through their own
 * parsers. It then takes the FILE of --resume and the PORT of --host when they come as separate
 * words. Last, it rejects combinations of modes that cannot go together.
 */
#include "play/options.h"

#include <getopt.h>

#include <cstdlib>

#include "engine/engine.h"
#include "net/link.h"
#include "text/utf8.h"

namespace {

// What getopt_long returns for --help and --version: above any character,
// so that a long option given an argument can be told from a short one.
const int optVersion = 256;
const int optHelp = 257;
// Each long-only option has its own value above 255, so each gets its own case in the switch and
// can never be mistaken for a short option's character.
const int optResume = 258;
const int optNoSave = 259;
const int optReplay = 260;
const int optStats = 261;
const int optLang = 262;
const int optPieces = 263;
const int optRules = 264;
const int optAnnotate = 265;
const int optThreads = 266;
const int optDepth = 267;
const int optHost = 268;
const int optJoin = 269;
const int optCode = 270;
const int optName = 271;
const int optClock = 272;


// Beyond a few threads the review gains nothing but memory (an engine's
// table each); and no search needs more plies than a game can hold.
const int maxThreads = 16;
const int maxDepth = 60;

// With a null flag, getopt_long returns the fourth field. The entries for --computer and --level
// share 'c' and 'l' with the short options, so one case serves both spellings. An optional
// argument is seen only when attached with '=', which is why --resume and --host look for a
// separate word after the loop. The table ends with an all-null entry.
const struct option longOptions[] = {
    {"computer", optional_argument, nullptr, 'c'},
    {"level", required_argument, nullptr, 'l'},
    {"resume", optional_argument, nullptr, optResume},
    {"no-save", no_argument, nullptr, optNoSave},
    {"replay", required_argument, nullptr, optReplay},
    {"stats", no_argument, nullptr, optStats},
    {"lang", required_argument, nullptr, optLang},
    {"pieces", required_argument, nullptr, optPieces},
    {"rules", required_argument, nullptr, optRules},
    {"annotate", required_argument, nullptr, optAnnotate},
    {"threads", required_argument, nullptr, optThreads},
    {"depth", required_argument, nullptr, optDepth},
    {"host", optional_argument, nullptr, optHost},
    {"join", required_argument, nullptr, optJoin},
    {"code", required_argument, nullptr, optCode},
    {"name", required_argument, nullptr, optName},
    {"clock", required_argument, nullptr, optClock},
    {"help", no_argument, nullptr, optHelp},
    {"version", no_argument, nullptr, optVersion},
    {nullptr, 0, nullptr, 0},
};

// Accepts only a whole decimal number from min to max and writes count only then. "12x" stops at
// 'x' and fails, an empty text leaves end at text and fails, and an overflowing number comes back
// out of range and fails. Leading spaces and a '+' are taken by strtol.
bool parseCount(const char *text, int min, int max, int *count) {
    char *end;
    long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < min || value > max)
        return false;
    *count = (int)value;
    return true;
}

// Checks the range from levelMin to levelMax.
bool parseLevel(const char *text, int *level) { return parseCount(text, levelMin, levelMax, level); }

// The command line's mistakes, in the player's language: the language
// tr answers in when parseOptions runs (main settles it first).
const Message msgComputerFirstOnly = {N_("--computer takes only =first, not '%s'")};
const Message msgLevelRange = {N_("the level must be a number from 1 to 5, not '%s'")};
const Message msgNeedsRecord = {N_("%s needs a game record's file")};
const Message msgLangNames = {N_("--lang takes zh_TW, zh_CN or en, not '%s'")};
const Message msgPiecesNames = {N_("--pieces takes letters or glyphs, not '%s'")};
// Its arguments fill in, in order: the option's name, the largest count, and the text given.
const Message msgCountRange = {N_("%s must be a number from 1 to %s, not '%s'")};
const Message msgResumeNeedsFile = {N_("--resume= needs a file")};
const Message msgLevelMissing = {N_("the level needs a number from 1 to 5")};
const Message msgRulesMissing = {N_("--rules needs a rule set: %s")};
const Message msgUnknownOption = {N_("unknown option '%s'")};
const Message msgNotUnderstood = {N_("cannot understand '%s'")};
const Message msgUnexpected = {N_("unexpected argument '%s'")};
const Message msgResumeAlone = {N_("--resume goes on against the game's own opponent and level: it "
                                   "takes no --computer or --level")};
const Message msgRulesNewOnly = {N_("--rules chooses a new game's rules: --resume, --replay and "
                                    "--annotate follow the record's, and --stats counts every "
                                    "game")};
const Message msgOneAtATime = {N_("--replay, --stats, --resume and a game against the computer are "
                                  "one at a time")};
const Message msgAnnotateAlone = {N_("--annotate goes alone: it takes no --replay, --stats, "
                                     "--resume, --computer or --level")};
const Message msgAnnotateOnly = {N_("--threads and --depth are --annotate's")};
const Message msgPortRange = {N_("the port must be a number from 0 (any free port) to 65535, not '%s'")};
const Message msgClockForm = {N_("--clock takes minutes+seconds, as 10+5 (each 0 to 600, not both 0), not '%s'")};
const Message msgNameForm = {N_("--name takes 1 to 64 bytes of UTF-8 without control characters")};
const Message msgNetworkAlone = {N_("--host and --join go alone: no --computer, --level, --replay, "
                                    "--stats, --annotate, --resume or --no-save")};
const Message msgHostOnly = {N_("--rules and --clock are the host's to choose")};
const Message msgJoinOnly = {N_("--code is the joiner's")};
const Message msgNetworkOnly = {N_("--name, --code and --clock are for a game over the network")};

}  // namespace

// xgettext:no-c-format
const Message playUsage = {N_(
    "Usage: banqi-play [OPTION]...\n"
    "Dark chess (banqi) on the play screen: two players at one keyboard, or\n"
    "one player against the computer.\n"
    "\n"
    "  -c, --computer[=first]  play against the computer, which moves second,\n"
    "                          or first with =first\n"
    "  -l, --level=N           the computer's strength, from 1 (quick) to 5\n"
    "                          (strong); 3 when not given. Alone, it means\n"
    "                          --computer as well\n"
    "      --resume [FILE]     go on with the latest unfinished game, or the\n"
    "                          one in FILE, against the opponent it was played\n"
    "                          against: it takes no --computer or --level\n"
    "      --rules=SET         the rules of a new game: a base, taiwan (the\n"
    "                          default: a draw after 50 plies without a flip or\n"
    "                          a capture) or olympiad (after 180, or at a\n"
    "                          position's third time), and options joined by +:\n"
    "                          chain (a capture may go on capturing) and rush\n"
    "                          (a chariot runs along a line), e.g. taiwan+chain\n"
    "      --no-save           keep no record of this game, nor count it\n"
    "      --replay=FILE       show the game recorded in FILE, a move at a time\n"
    "      --stats             print the player's record: wins, draws and losses\n"
    "                          against each level, and the games for two\n"
    "      --lang=LANG         the screen's language: zh_TW, zh_CN or en; the\n"
    "                          locale's (LANGUAGE, LC_ALL, LC_MESSAGES, LANG)\n"
    "                          when not given\n"
    "      --pieces=STYLE      glyphs (Chinese characters) or letters (K, k); glyphs\n"
    "                          in Chinese and letters in English when not given\n"
    "      --annotate=FILE     write the game recorded in FILE to standard output\n"
    "                          with the engine's review at the default level:\n"
    "                          after each move ? for a mistake, ?? for a blunder,\n"
    "                          and {best MOVE SCORE; played SCORE}\n"
    "      --threads=N         --annotate's threads, 1 to 16; one a processor,\n"
    "                          at most 2, when not given\n"
    "      --depth=N           --annotate searches N plies deep, not by time\n"
    "      --host[=PORT]       play someone on another machine: wait for them on\n"
    "                          PORT (7755 when not given; 0 any free port),\n"
    "                          showing the addresses to join and a join code\n"
    "                          to tell them\n"
    "      --join=HOST[:PORT]  join the game hosted there, with its code\n"
    "      --code=CODE         the join code, when not asked for\n"
    "      --name=NAME         the name the other side sees; the login name when\n"
    "                          not given\n"
    "      --clock=MIN+SEC     the host's clock: MIN minutes each, SEC more after\n"
    "                          each move; running out loses\n"
    "  -h, --help              show this help and exit\n"
    "      --version           show the version and exit\n"
    "\n"
    "Keys: arrows move, Space (or Enter) flips, selects and moves, S shows or\n"
    "hides the captured pieces, G gives up, T offers a draw, Esc quits; U takes\n"
    "back, R brings back what U took back, H shows a hint, A shows or hides the\n"
    "threatened pieces. Letters work in either case. When a capture may go on\n"
    "(chain), Space on a marked cell captures again and Space on the piece ends\n"
    "the turn. On a terminal that reports the mouse, and in a Windows console, a\n"
    "click on a cell moves the cursor there and acts as Space. In --replay, E\n"
    "shows the engine's choice before the move shown, and how the move played\n"
    "scored beside it.\n"
    "\n"
    "Every game is saved after each move in $XDG_DATA_HOME/banqi/games\n"
    "(~/.local/share/banqi/games when XDG_DATA_HOME is not set), one file a\n"
    "game; on Windows in %APPDATA%\\banqi\\games. The player's record is kept\n"
    "beside them, in banqi/stats.\n"
    "\n"
    "Exit status: 0 after a game; 1 when standard input or output is not a\n"
    "terminal or cannot show the game, or there is no unfinished game to\n"
    "resume; 2 for a mistake in the command line, a FILE that holds no\n"
    "unfinished game or no record to replay, or a player's record that cannot\n"
    "be read; 3 when the other side of a game over the network refused the\n"
    "code or broke the game's rules.\n")};

// Returns false at the first mistake, with error set to its message and options holding only what
// was read so far. On true, error is untouched. Every call starts from a default PlayOptions, so
// nothing from an earlier call survives.
bool parseOptions(int argc, char **argv, PlayOptions *options, std::string *error) {
    *options = PlayOptions();
    // Our own messages; and 0 starts a fresh scan, so that a second call
    // (a test's) reads its own argv.
    opterr = 0;
    optind = 0;
    // The leading ':' tells a missing argument from an unknown option.
    int c;
    // In ":cl:h", -c takes no argument, -l needs one and -h takes none; --computer=first is the
    // only way to give -c's argument.
    while ((c = getopt_long(argc, argv, ":cl:h", longOptions, nullptr)) != -1) {
        switch (c) {
        case 'c':
            options->computer = true;
            // optarg is null when --computer has no "=...", and any text other than "first" is
            // refused.
            if (optarg) {
                if (std::string(optarg) != "first") {
                    *error = say(msgComputerFirstOnly, {optarg});
                    return false;
                }
                options->computerFirst = true;
            }
            break;
        case 'l':
            // Nobody asks for a strength without wanting an opponent.
            options->computer = true;
            // computer is set before the level is checked; a bad level returns false anyway.
            if (!parseLevel(optarg, &options->level)) {
                *error = say(msgLevelRange, {optarg});
                return false;
            }
            break;
        case optReplay:
            options->replay = optarg;
            // "--replay=" gives an empty optarg, which names no file.
            if (options->replay.empty()) {
                *error = say(msgNeedsRecord, {"--replay"});
                return false;
            }
            break;
        case optStats:
            options->stats = true;
            break;
        case optLang:
            options->languageGiven = true;
            if (!languageNamed(optarg, &options->language)) {
                *error = say(msgLangNames, {optarg});
                return false;
            }
            break;
        // Only the two exact words are accepted; piecesGiven is set even when the word is refused.
        case optPieces:
            options->piecesGiven = true;
            if (std::string(optarg) == "letters") {
                options->pieces = PieceStyle::letters;
            } else if (std::string(optarg) == "glyphs") {
                options->pieces = PieceStyle::glyphs;
            } else {
                *error = say(msgPiecesNames, {optarg});
                return false;
            }
            break;
        case optRules: {
            std::string why;
            // parseRuleSet supplies its own message, which is passed on unchanged.
            if (!parseRuleSet(optarg, &options->rules, &why)) {
                *error = why;
                return false;
            }
            options->rulesGiven = true;
            break;
        }
        case optAnnotate:
            options->annotate = optarg;
            if (options->annotate.empty()) {
                *error = say(msgNeedsRecord, {"--annotate"});
                return false;
            }
            break;
        case optThreads:
            if (!parseCount(optarg, 1, maxThreads, &options->threads)) {
                *error = say(msgCountRange, {"--threads", std::to_string(maxThreads), optarg});
                return false;
            }
            break;
        case optDepth:
            if (!parseCount(optarg, 1, maxDepth, &options->depth)) {
                *error = say(msgCountRange, {"--depth", std::to_string(maxDepth), optarg});
                return false;
            }
            break;
        // Each --host starts again from the default port, so a later --host without a port
        // replaces an earlier --host=PORT.
        case optHost:
            options->host = true;
            options->port = net::defaultPort;
            // Port 0 is allowed, meaning any free port.
            if (optarg && !parseCount(optarg, 0, 65535, &options->port)) {
                *error = say(msgPortRange, {optarg});
                return false;
            }
            break;
        case optJoin:
            options->join = optarg;
            if (options->join.empty()) {
                *error = say(msgNotUnderstood, {"--join="});
                return false;
            }
            break;
        case optCode:
            options->code = optarg;
            break;
        // A name is plain when it is not empty, fits in maxNameBytes, is valid UTF-8 throughout
        // (firstNonUtf8 reaching its end), and has no byte below 0x20 and no 0x7f. Bytes from 0x80
        // upward pass the loop as parts of UTF-8 characters, so "Chen" and a Chinese name both
        // pass, but a tab fails.
        case optName: {
            std::string name = optarg;
            bool plain = !name.empty() && name.size() <= maxNameBytes &&
                         firstNonUtf8(name) == name.size();
            for (unsigned char c : name)
                plain = plain && c >= 0x20 && c != 0x7f;
            if (!plain) {
                *error = msgNameForm;
                return false;
            }
            options->name = name;
            break;
        }
        case optClock:
            // A time control that parses but is not on is refused too, as is one that does not
            // parse.
            if (!parseTimeControl(optarg, &options->clock) || !options->clock.on()) {
                *error = say(msgClockForm, {optarg});
                return false;
            }
            options->clockGiven = true;
            break;
        case 'h':
        case optHelp:
            options->help = true;
            break;
        case optVersion:
            options->version = true;
            break;
        // "--resume" alone leaves optarg null and resumes the latest game; "--resume=" gives an
        // empty text and is refused; "--resume=FILE" names the file.
        case optResume:
            options->resume = true;
            if (optarg) {
                if (!*optarg) {
                    *error = msgResumeNeedsFile;
                    return false;
                }
                options->resumeFile = optarg;
            }
            break;
        case optNoSave:
            options->save = false;
            break;
        // Only options that require an argument reach here. -l, --replay, --annotate and --rules
        // get their own messages; the others fall through to the general one.
        case ':':
            if (optopt == 'l') {
                *error = msgLevelMissing;
                return false;
            }
            if (optopt == optReplay || optopt == optAnnotate) {
                *error = say(msgNeedsRecord, {optopt == optReplay ? "--replay" : "--annotate"});
                return false;
            }
            if (optopt == optRules) {
                *error = say(msgRulesMissing, {knownRuleSets()});
                return false;
            }
            // MinGW's getopt_long says ':' also for an argument given to a
            // long option that takes none.
            [[fallthrough]];
        default:  // '?'
            // optopt from 1 to 255 is a short option's character, quoted as "-x". Otherwise it is
            // 0 or a long option's value above 255, and the word as typed, just before optind, is
            // quoted instead.
            if (optopt > 0 && optopt < 256)
                *error = say(msgUnknownOption, {std::string("-") + (char)optopt});
            else  // an unknown long option, or a long one given an argument
                *error = say(msgNotUnderstood, {argv[optind - 1]});
            return false;
        }
    }
    // --resume FILE and --host PORT: the file or port as its own word.
    if (options->resume && options->resumeFile.empty() && optind < argc)
        options->resumeFile = argv[optind++];
    // After the loop, getopt_long has moved the other words to the end, so optind points at the
    // first of them. For example, "--host 8000" takes 8000 as the port. The resume file is taken
    // first, so with both options the port comes second; that combination is refused below anyway.
    if (options->host && optind < argc) {
        if (!parseCount(argv[optind], 0, 65535, &options->port)) {
            *error = say(msgPortRange, {argv[optind]});
            return false;
        }
        optind++;
    }
    // Any word still left has no option to belong to.
    if (optind < argc) {
        *error = say(msgUnexpected, {argv[optind]});
        return false;
    }
    // A resumed game is played against the opponent it was begun with.
    if (options->resume && options->computer) {
        *error = msgResumeAlone;
        return false;
    }
    // A record's game is played by the record's rules.
    if (options->rulesGiven && (options->resume || !options->replay.empty() || options->stats ||
                                !options->annotate.empty())) {
        *error = msgRulesNewOnly;
        return false;
    }
    // Adds the flags as 0 or 1 each, so any two of them, such as --replay with --stats, make 2 and
    // are refused.
    if (!options->replay.empty() + options->stats + options->computer + options->resume > 1) {
        *error = msgOneAtATime;
        return false;
    }
    if (!options->annotate.empty() &&
        (!options->replay.empty() || options->stats || options->computer || options->resume)) {
        *error = msgAnnotateAlone;
        return false;
    }
    // Given values are at least 1, so a nonzero count here means --threads or --depth without
    // --annotate.
    if ((options->threads || options->depth) && options->annotate.empty()) {
        *error = msgAnnotateOnly;
        return false;
    }
    bool network = options->host || !options->join.empty();
    // --host and --join are counted together, so both at once are refused too. A network game also
    // refuses --no-save.
    if (network && (options->host + !options->join.empty() + options->computer + options->resume +
                        !options->replay.empty() + options->stats + !options->annotate.empty() > 1 ||
                    !options->save)) {
        *error = msgNetworkAlone;
        return false;
    }
    // The joiner takes the rules and the clock the host chose.
    if (!options->join.empty() && (options->rulesGiven || options->clockGiven)) {
        *error = msgHostOnly;
        return false;
    }
    if (!options->code.empty() && options->join.empty()) {
        *error = msgJoinOnly;
        return false;
    }
    // --clock is refused outside a network game, while --rules stays allowed there for a new game.
    if (!network && (!options->name.empty() || options->clockGiven)) {
        *error = msgNetworkOnly;
        return false;
    }
    // Every check has passed, so the options hold exactly one consistent mode.
    return true;
}
