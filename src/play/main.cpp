// banqi-play: two players at one keyboard, or one against the computer,
// play a game of dark chess on the play screen, from a fresh deal.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "console/utilwin32.h"
#include "game/deal.h"
#include "platform/textout.h"
#include "play/options.h"
#include "play/play.h"
#include "play/replay.h"
#include "play/tally.h"
#include "record/store.h"
#include "ui/screen.h"
#include "version/version.h"

namespace {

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

// The player's record, all of it, in the terminal's encoding.
int printTally() {
    std::string path = tallyFile(), why;
    Tally tally;
    if (path.empty()) {
        std::fprintf(stderr, "banqi-play: no place for the player's record: neither "
#ifdef _WIN32
                             "APPDATA is set\n");
#else
                             "XDG_DATA_HOME nor HOME is set\n");
#endif
        return 2;
    }
    if (!loadTally(path, &tally, &why)) {
        std::fprintf(stderr, "banqi-play: %s\n", why.c_str());
        return 2;
    }
    for (int level = levelMin; level <= levelMax; level++)
        textPuts(levelLine(tally, level).c_str());
    textPuts(twoPlayersLine(tally).c_str());
    textFlush();
    return 0;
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
    if (!parseOptions(argc, argv, &options, &error)) {
        std::fprintf(stderr, "banqi-play: %s (see banqi-play --help)\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(playUsage, stdout);
        return 0;
    }
    if (options.version) {
        std::printf("banqi-play %s\n", BANQI_VERSION);
        return 0;
    }
    if (options.stats)
        return printTally();
    Record record;
    if (!options.replay.empty() && !loadRecord(options.replay, &record, &error)) {
        std::fprintf(stderr, "banqi-play: %s\n", error.c_str());
        return 2;
    }
    if (!screenPossible("banqi-play"))
        return 1;
    if (!options.replay.empty()) {
        replayGame(record);
        leaveScreen();
        return 0;
    }

    Engine engine;
    engine.setLevel(options.level);
    Opponent opponent = !options.computer     ? twoPlayers
                        : options.computerFirst ? computerFirst
                                                : computerSecond;
    int deal[32];
    srand(dealSeed());
    shuffle(deal, 32);
    playGame(deal, opponent, engine);
    leaveScreen();
    return 0;
}
