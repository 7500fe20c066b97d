// banqi-play's command line: every accepted form and what it sets, and
// the mistakes, each with its message.
#include "play/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What one call to parseOptions gave: ok is its return, and error is the message it wrote,
// compared word for word by the mistakes test.
struct Parsed {
    bool ok;
    PlayOptions options;
    std::string error;
};

// Builds argv as main receives it: the program's name first, then the args, then a null pointer.
// words owns the text and is not grown once argv points into it, so each pointer stays valid
// through the call. The language is reset on every call, since useLanguage's choice stays in
// effect for later messages.
Parsed parse(const std::vector<const char *> &args) {
    std::vector<std::string> words{"banqi-play"};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char *> argv;
    for (std::string &word : words)
        argv.push_back(&word[0]);
    argv.push_back(nullptr);
    // The mistakes below are checked in English, the msgids.
    useLanguage(Language::english);
    Parsed parsed;
    parsed.ok = parseOptions((int)words.size(), argv.data(), &parsed.options, &parsed.error);
    return parsed;
}

// One accepted command line, with the computer, computer-first and level it should set.
struct Accepted {
    std::vector<const char *> args;
    bool computer, first;
    int level;
};

// With no words there is no computer and the level is 3. Short options bundle, so -cl4 is -c with
// level 4. Long names may be cut short, -- ends the options, and a level given alone turns the
// computer on.
TEST(PlayOptions, EachAcceptedFormSetsWhatItSays) {
    const Accepted cases[] = {
        {{}, false, false, 3},
        {{"--computer"}, true, false, 3},
        {{"-c"}, true, false, 3},
        {{"--computer=first"}, true, true, 3},
        {{"--computer", "--level", "1"}, true, false, 1},
        {{"--computer", "--level=5"}, true, false, 5},
        {{"-c", "-l", "2"}, true, false, 2},
        {{"-cl4"}, true, false, 4},
        {{"--level=2", "--computer=first"}, true, true, 2},
        {{"--comp", "--lev", "1"}, true, false, 1},  // GNU abbreviations
        {{"-c", "--"}, true, false, 3},
        {{"--level=4"}, true, false, 4},  // a level alone asks for the computer
        {{"-l", "1"}, true, false, 1},
    };
    for (const Accepted &c : cases) {
        // The command line rebuilt, a space before each word, to label a failure.
        std::string shown;
        for (const char *arg : c.args)
            shown += std::string(" ") + arg;
        Parsed parsed = parse(c.args);
        // ASSERT stops at the first refused form, printing its command line and parseOptions's
        // message.
        ASSERT_TRUE(parsed.ok) << shown << ": " << parsed.error;
        EXPECT_EQ(parsed.options.computer, c.computer) << shown;
        EXPECT_EQ(parsed.options.computerFirst, c.first) << shown;
        EXPECT_EQ(parsed.options.level, c.level) << shown;
        // None of these forms asks for help or the version.
        EXPECT_FALSE(parsed.options.help || parsed.options.version) << shown;
    }
}

// --resume takes its file as the next word, after =, or as a word before it; with none, resumeFile
// stays empty. Saving is on unless --no-save is given, with or without other options.
TEST(PlayOptions, ResumeTakesTheLatestGameOrAFileAndSavingCanBeOff) {
    const struct {
        std::vector<const char *> args;
        bool resume;
        const char *file;
        bool save;
    } cases[] = {
        {{}, false, "", true},
        {{"--resume"}, true, "", true},
        {{"--resume", "g.banqi"}, true, "g.banqi", true},
        {{"g.banqi", "--resume"}, true, "g.banqi", true},
        {{"--resume=g.banqi", "--no-save"}, true, "g.banqi", false},
        {{"--no-save", "-c"}, false, "", false},
    };
    for (const auto &c : cases) {
        Parsed parsed = parse(c.args);
        ASSERT_TRUE(parsed.ok) << parsed.error;
        EXPECT_EQ(parsed.options.resume, c.resume);
        EXPECT_EQ(parsed.options.resumeFile, c.file);
        EXPECT_EQ(parsed.options.save, c.save);
    }
}

TEST(PlayOptions, ReplayAndStats) {
    // The file name is kept whole, its space and slash included.
    Parsed replay = parse({"--replay", "games/a game.banqi"});
    ASSERT_TRUE(replay.ok) << replay.error;
    EXPECT_EQ(replay.options.replay, "games/a game.banqi");
    EXPECT_FALSE(replay.options.computer || replay.options.stats);
    EXPECT_EQ(parse({"--replay=x.banqi"}).options.replay, "x.banqi");
    // --stats takes no value and leaves replay empty.
    Parsed stats = parse({"--stats"});
    ASSERT_TRUE(stats.ok) << stats.error;
    EXPECT_TRUE(stats.options.stats);
    EXPECT_TRUE(stats.options.replay.empty());
}

// With no --rules the default RuleSet() holds. The base and options are joined by + in any order,
// and --rules may sit among other options.
TEST(PlayOptions, RulesChooseANewGamesRuleSet) {
    const struct {
        std::vector<const char *> args;
        RuleSet rules;
    } cases[] = {
        {{}, RuleSet()},
        {{"--rules", "olympiad"}, RuleSet{baseOlympiad, 0}},
        {{"--rules=chain+taiwan", "-c"}, RuleSet{baseTaiwan, optionChain}},
        {{"--level=2", "--rules", "olympiad+rush+chain"},
         RuleSet{baseOlympiad, optionChain | optionRush}},
    };
    for (const auto &c : cases) {
        Parsed parsed = parse(c.args);
        ASSERT_TRUE(parsed.ok) << parsed.error;
        EXPECT_EQ(parsed.options.rules, c.rules);
    }
}

TEST(PlayOptions, AnnotateWithItsThreadsAndDepth) {
    Parsed plain = parse({"--annotate", "a game.banqi"});
    ASSERT_TRUE(plain.ok) << plain.error;
    EXPECT_EQ(plain.options.annotate, "a game.banqi");
    EXPECT_EQ(plain.options.threads, 0);  // one a core, at most two
    EXPECT_EQ(plain.options.depth, 0);    // the default level's time
    // Both values are taken as written, whether after = or as the next word.
    Parsed set = parse({"--annotate=g.banqi", "--threads=1", "--depth", "3"});
    ASSERT_TRUE(set.ok) << set.error;
    EXPECT_EQ(set.options.annotate, "g.banqi");
    EXPECT_EQ(set.options.threads, 1);
    EXPECT_EQ(set.options.depth, 3);
}

// The two flags are separate: --version does not set help.
TEST(PlayOptions, HelpAndVersion) {
    EXPECT_TRUE(parse({"--help"}).options.help);
    EXPECT_TRUE(parse({"-h"}).options.help);
    EXPECT_TRUE(parse({"--version"}).options.version);
    EXPECT_FALSE(parse({"--version"}).options.help);
}

// --host alone listens on 7755, and 0 is kept as given; a port may follow as the next word. --join
// keeps its address as written, IPv6 brackets included, --name takes UTF-8, and --clock reads
// minutes+seconds after = or as the next word.
TEST(PlayOptions, HostAndJoinWithTheirNameCodeAndClock) {
    const struct {
        std::vector<const char *> args;
        bool host;
        int port;
        const char *join, *code, *name;
        int minutes, seconds;
    } cases[] = {
        {{"--host"}, true, 7755, "", "", "", 0, 0},
        {{"--host=0"}, true, 0, "", "", "", 0, 0},
        {{"--host", "7000", "--name=Alice"}, true, 7000, "", "", "Alice", 0, 0},
        {{"--host", "--clock=10+5", "--rules=olympiad"}, true, 7755, "", "", "", 10, 5},
        {{"--host", "--clock", "0+30"}, true, 7755, "", "", "", 0, 30},
        {{"--join=[::1]:7000", "--code=7kq2m9xd"}, false, 0, "[::1]:7000", "7kq2m9xd", "", 0, 0},
        {{"--join", "example.org", "--name", "小明"}, false, 0, "example.org", "", "小明", 0, 0},
    };
    for (const auto &c : cases) {
        Parsed parsed = parse(c.args);
        // The first word labels a failing case.
        ASSERT_TRUE(parsed.ok) << c.args[0] << ": " << parsed.error;
        EXPECT_EQ(parsed.options.host, c.host) << c.args[0];
        EXPECT_EQ(parsed.options.port, c.port) << c.args[0];
        EXPECT_EQ(parsed.options.join, c.join) << c.args[0];
        EXPECT_EQ(parsed.options.code, c.code) << c.args[0];
        EXPECT_EQ(parsed.options.name, c.name) << c.args[0];
        EXPECT_EQ(parsed.options.clock.minutes, c.minutes) << c.args[0];
        EXPECT_EQ(parsed.options.clock.seconds, c.seconds) << c.args[0];
    }
}

// Each mistake is refused with its English message. Numbers are checked whole: a port from 0 to
// 65535, and a level from 1 to 5, so 3x or an empty value fails. Clock parts run 0 to 600 and not
// both 0, threads 1 to 16 and depth 1 to 60, so an explicit 0 threads is refused though 0 is its
// unset default.
TEST(PlayOptions, MistakesAreRefusedWithWhatIsWrong) {
    // --host and --join refuse each other and the local-game options; --code is only the joiner's,
    // and --rules and --clock are only the host's.
    const struct {
        std::vector<const char *> args;
        const char *error;
    } cases[] = {
        {{"--host=70000"}, "the port must be a number from 0 (any free port) to 65535, not '70000'"},
        {{"--host", "x"}, "the port must be a number from 0 (any free port) to 65535, not 'x'"},
        {{"--host", "--clock=0+0"}, "--clock takes minutes+seconds, as 10+5 (each 0 to 600, not both 0), not '0+0'"},
        {{"--host", "--clock=10"}, "--clock takes minutes+seconds, as 10+5 (each 0 to 600, not both 0), not '10'"},
        {{"--host", "--name="}, "--name takes 1 to 64 bytes of UTF-8 without control characters"},
        {{"--host", "--name=a\x1b[2J"}, "--name takes 1 to 64 bytes of UTF-8 without control characters"},
        {{"--host", "--name=\xff"}, "--name takes 1 to 64 bytes of UTF-8 without control characters"},
        {{"--host", "--computer"},
         "--host and --join go alone: no --computer, --level, --replay, --stats, --annotate, --resume or "
         "--no-save"},
        {{"--join=h", "--host"},
         "--host and --join go alone: no --computer, --level, --replay, --stats, --annotate, --resume or "
         "--no-save"},
        {{"--join=h", "--no-save"},
         "--host and --join go alone: no --computer, --level, --replay, --stats, --annotate, --resume or "
         "--no-save"},
        {{"--join=h", "--clock=5+0"}, "--rules and --clock are the host's to choose"},
        {{"--host", "--code=7KQ2-M9XD"}, "--code is the joiner's"},
        {{"--name=Bob"}, "--name, --code and --clock are for a game over the network"},
        {{"--level", "0"}, "the level must be a number from 1 to 5, not '0'"},
        {{"--level", "six"}, "the level must be a number from 1 to 5, not 'six'"},
        {{"--level=6"}, "the level must be a number from 1 to 5, not '6'"},
        {{"-l", "3x"}, "the level must be a number from 1 to 5, not '3x'"},
        {{"--level="}, "the level must be a number from 1 to 5, not ''"},
        {{"--level"}, "the level needs a number from 1 to 5"},
        {{"--computer=second"}, "--computer takes only =first, not 'second'"},
        {{"--fast"}, "cannot understand '--fast'"},
        {{"--help=me"}, "cannot understand '--help=me'"},
        {{"-x"}, "unknown option '-x'"},
        {{"-cx"}, "unknown option '-x'"},
        {{"extra"}, "unexpected argument 'extra'"},
        {{"--resume", "a", "b"}, "unexpected argument 'b'"},
        {{"--resume=a", "b"}, "unexpected argument 'b'"},
        {{"--resume="}, "--resume= needs a file"},
        {{"--resume", "--computer"},
         "--resume goes on against the game's own opponent and level: it takes no --computer or "
         "--level"},
        {{"-l", "2", "--resume"},
         "--resume goes on against the game's own opponent and level: it takes no --computer or "
         "--level"},
        {{"--replay"}, "--replay needs a game record's file"},
        {{"--replay="}, "--replay needs a game record's file"},
        {{"--stats=all"}, "cannot understand '--stats=all'"},
        {{"--replay", "x", "--stats"}, "--replay, --stats, --resume and a game against the computer are one at a "
         "time"},
        {{"--stats", "--level", "2"}, "--replay, --stats, --resume and a game against the computer are one at a "
         "time"},
        {{"--rules", "taiwan+fly"},
         "a rule set is a base and options joined by +: bases taiwan, olympiad; options "
         "chain, rush"},
        {{"--rules=chain"}, "a rule set needs a base: bases taiwan, olympiad; options chain, rush"},
        {{"--rules"}, "--rules needs a rule set: bases taiwan, olympiad; options chain, rush"},
        {{"--resume", "--rules", "olympiad"},
         "--rules chooses a new game's rules: --resume, --replay and --annotate follow the "
         "record's, and --stats counts every game"},
        {{"--rules=taiwan", "--replay", "x"},
         "--rules chooses a new game's rules: --resume, --replay and --annotate follow the "
         "record's, and --stats counts every game"},
        {{"--rules=taiwan", "--annotate", "x"},
         "--rules chooses a new game's rules: --resume, --replay and --annotate follow the "
         "record's, and --stats counts every game"},
        {{"--annotate"}, "--annotate needs a game record's file"},
        {{"--annotate="}, "--annotate needs a game record's file"},
        {{"--annotate=g", "--threads=0"}, "--threads must be a number from 1 to 16, not '0'"},
        {{"--annotate=g", "--threads=x"}, "--threads must be a number from 1 to 16, not 'x'"},
        {{"--annotate=g", "--depth=61"}, "--depth must be a number from 1 to 60, not '61'"},
        {{"--depth=2"}, "--threads and --depth are --annotate's"},
        {{"--replay=x", "--threads=2"}, "--threads and --depth are --annotate's"},
        {{"--annotate=g", "--level=2"},
         "--annotate goes alone: it takes no --replay, --stats, --resume, --computer or --level"},
        {{"--annotate=g", "--replay=g"},
         "--annotate goes alone: it takes no --replay, --stats, --resume, --computer or --level"},
        {{"--resume", "--stats"},
         "--replay, --stats, --resume and a game against the computer are one at a "
         "time"},
    };
    // -cx names just the letter x, and --help=me and --stats=all show that a flag given a value is
    // not understood. The name fails when empty, with a control character, or as a lone 0xff byte
    // that is not UTF-8.
    for (const auto &c : cases) {
        Parsed parsed = parse(c.args);
        // Where cases share a first word, as --host, the expected message tells them apart.
        EXPECT_FALSE(parsed.ok) << c.args[0];
        EXPECT_EQ(parsed.error, c.error) << c.args[0];
    }
}

}  // namespace
