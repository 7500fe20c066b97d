// banqi-play: two players at one keyboard, or one against the computer,
// play a game of dark chess on the play screen, from a fresh deal or
// going on with an unfinished one.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>

#include "console/utilwin32.h"
#include "game/deal.h"
#include "platform/textout.h"
#include "platform/window_size.h"
#include "play/gamefile.h"
#include "play/messages.h"
#include "play/model.h"
#include "play/netgame.h"
#include "play/options.h"
#include "play/play.h"
#include "play/replay.h"
#include "play/review.h"
#include "play/tally.h"
#include "play/view.h"
#include "record/store.h"
#include "text/escape.h"
#include "ui/screen.h"
#include "version/version.h"

namespace {

// banqi-play's own mistakes and refusals, in the player's language. The
// record reader's ("file:line: what") stay English, as it writes them.
const Message msgSeeHelp = {N_("%s (see banqi-play --help)")};
const Message msgNoGamesPlace = {
    N_("no game to resume: neither XDG_DATA_HOME nor HOME says where games are kept")};
const Message msgNothingToResume = {N_("no unfinished game to resume in %s")};
const Message msgGameOver = {N_("%s: the game is over (%s): there is nothing to resume")};
const Message msgNoTallyPlace = {
#ifdef _WIN32
    N_("no place for the player's record: neither APPDATA is set")};
#else
    N_("no place for the player's record: neither XDG_DATA_HOME nor HOME is set")};
#endif
const Message msgReviewed = {N_("reviewed %s of %s moves")};
const Message msgCannotWriteReview = {N_("cannot write the review to standard output")};
const Message msgNotTerminal = {N_("standard input and output must be a terminal: the game is "
                                   "played on the screen with its keys")};

// One line on stderr. What it quotes (a file's name, a record's words, an
// argument) is escaped: it may hold control characters.
void complain(const std::string &what) {
    textErrorUtf8(("banqi-play: " + escapeControls(what) + "\n").c_str());
}

// BANQI_SEED, a testing aid: a number there replays the same deal.
// Otherwise the deal follows the clock, as banqi's does.
unsigned dealSeed() {
    const char *text = std::getenv("BANQI_SEED");
    if (text && *text) {
        char *end;
        unsigned long seed = std::strtoul(text, &end, 10);
        if (*end == '\0')
            return (unsigned)seed;
    }
    return (unsigned)time(NULL);
}

// The game --resume asks for: its file, its record and who plays it.
// Otherwise the exit status, with why: 1 when there is nothing to resume,
// 2 when the file holds no unfinished game.
int findResumed(const PlayOptions &options, GameFile *file, Opponent *opponent,
                std::string *why) {
    file->path = options.resumeFile;
    if (file->path.empty()) {
        std::string directory = gamesDirectory();
        if (directory.empty()) {
            *why = msgNoGamesPlace;
            return 1;
        }
        file->path = latestUnfinished(directory);
        if (file->path.empty()) {
            *why = say(msgNothingToResume, {directory});
            return 1;
        }
    }
    if (!loadRecord(file->path, &file->record, why))
        return 2;
    if (recordTermination(file->record) != unfinished) {
        *why = say(msgGameOver, {file->path, recordResult(file->record)});
        return 2;
    }
    if (!recordOpponent(file->record, opponent, &file->level, why)) {
        *why = file->path + ": " + *why;
        return 2;
    }
    return 0;
}

// The player's record, all of it, in the terminal's encoding.
int printTally() {
    std::string path = tallyFile(), why;
    Tally tally;
    if (path.empty()) {
        complain(std::string(msgNoTallyPlace));
        return 2;
    }
    if (!loadTally(path, &tally, &why)) {
        complain(why);
        return 2;
    }
    for (int level = levelMin; level <= levelMax; level++)
        textPutUtf8((levelLine(tally, level) + "\n").c_str());
    textPutUtf8((twoPlayersLine(tally) + "\n").c_str());
    textFlush();
    return 0;
}

// --annotate: the record with the engine's review on standard output; on
// standard error a line every progressEvery moves, so that a long game
// shows it is under way.
const size_t progressEvery = 10;

int annotate(const PlayOptions &options) {
    Record record;
    std::string why;
    if (!loadRecord(options.annotate, &record, &why)) {
        complain(why);
        return 2;
    }
    int threads = options.threads;
    if (threads == 0)  // a review of each move is a thread's whole work: both cores help
        threads = std::thread::hardware_concurrency() >= 2 ? 2 : 1;
    size_t plies = record.moves.size();
    std::vector<Review> reviews =
        reviewRecord(record, options.depth, threads, [&](size_t done) {
            if (done % progressEvery == 0 || done == plies)
                complain(say(msgReviewed, {std::to_string(done), std::to_string(plies)}));
        });
    std::string text = annotatedText(record, reviews);
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout)) {
        complain(std::string(msgCannotWriteReview));
        return 2;
    }
    return 0;
}

// Whether the play screen can be shown, after one line on standard error
// when not: the game is played with the keys on the screen, which nobody
// could see or answer in a pipe or a file.
bool screenReady() {
    if (!onTerminal()) {
        complain(std::string(msgNotTerminal));
        return false;
    }
    return screenPossible("banqi-play");
}

// Leaves a clean screen in the plain attribute.
void leaveScreen() {
    setTextColor(7);
    clrscr();
    textFlush();
}

}  // namespace

int main(int argc, char **argv) {
    PlayOptions options;
    std::string error;
    // Whatever the command line holds is settled before the screen is
    // touched: a mistake or a question draws nothing.
    // The mistakes are told in the player's language: the locale's, or
    // --lang's when the line holds it before any mistake, the command line
    // read again in that.
    useLanguage(languageFromEnvironment());
    bool parsed = parseOptions(argc, argv, &options, &error);
    if (options.languageGiven && options.language != currentLanguage()) {
        useLanguage(options.language);
        if (!parsed)
            parseOptions(argc, argv, &options, &error);
    }
    if (!parsed) {
        complain(say(msgSeeHelp, {error}));
        return 2;
    }
    Language language = currentLanguage();
    usePieces(options.piecesGiven ? options.pieces : defaultPieces(language));
    if (options.help) {
        textPutUtf8(playUsage);
        return 0;
    }
    if (options.version) {
        std::printf("banqi-play %s\n", BANQI_VERSION);
        return 0;
    }
    if (options.stats)
        return printTally();
    if (!options.annotate.empty())
        return annotate(options);
    if (!options.replay.empty()) {
        Record replayed;
        if (!loadRecord(options.replay, &replayed, &error)) {
            complain(error);
            return 2;
        }
        if (!screenReady())
            return 1;
        replayGame(replayed);
        leaveScreen();
        return 0;
    }
    if (options.host || !options.join.empty()) {
        if (!screenReady())
            return 1;
        // Its own lines before the game stay on the terminal.
        return options.host ? hostGame(options) : joinGame(options);
    }
    GameFile file;
    Opponent opponent = !options.computer     ? twoPlayers
                        : options.computerFirst ? computerFirst
                                                : computerSecond;
    int deal[32];
    if (options.resume) {
        std::string path = options.resumeFile.empty() && !gamesDirectory().empty()
                               ? latestUnfinished(gamesDirectory())
                               : options.resumeFile;
        if (!path.empty() && isNetGame(path)) {
            if (!screenReady())
                return 1;
            return resumeNetGame(options, path);
        }
        PlayOptions found = options;  // the games folder read once
        found.resumeFile = path;
        if (int status = findResumed(path.empty() ? options : found, &file, &opponent, &error)) {
            complain(error);
            return status;
        }
    } else {
        srand(dealSeed());
        shuffle(deal, 32);
        file = newGameFileIn(gamesDirectory(), deal, options.level, time(NULL));
    }
    Match match = options.resume ? resumedMatch(file.record, opponent)
                                 : Match(deal, opponent, 0, options.rules);
    View view;
    if (options.resume) {
        view.cursor = keyedCell(match);
        view.message = msgResumed;
        file.savedChanges = match.changes();
    } else if (options.save && !file.directory.empty() &&
               !latestUnfinished(file.directory).empty()) {
        view.message = msgUnfinishedFound;
    } else {
        view.message = msgFlipFirst;
    }
    if (!screenReady())
        return 1;

    Engine engine;
    engine.setLevel(file.level);
    playGame(match, view, engine, options.save ? &file : nullptr);
    leaveScreen();
    return 0;
}
