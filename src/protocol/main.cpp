// banqi-engine: the computer opponent behind a text protocol on standard
// input and output, for a GUI or a test harness to drive.
#include <csignal>
#include <cstring>
#include <iostream>

#include "protocol/session.h"
#include "text/escape.h"
#include "version/version.h"

namespace {

const char helpText[] =
    "Usage: banqi-engine [--help | --version]\n"
    "Plays dark chess (banqi) through a text protocol in the manner of UCI:\n"
    "one command a line on standard input, answers on standard output.\n"
    "Commands: banqi, isready, newgame, setoption, position, go, stop,\n"
    "legal, draw, quit. See banqi-engine(6) for the protocol.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n";

}  // namespace

int main(int argc, char **argv) {
    if (argc == 2 && (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h"))) {
        std::cout << helpText;
        return 0;
    }
    if (argc == 2 && !std::strcmp(argv[1], "--version")) {
        std::cout << "banqi-engine " << BANQI_VERSION << '\n';
        return 0;
    }
    if (argc > 1) {
        std::cerr << "banqi-engine: unknown argument '" << escapeControls(argv[1])
                  << "' (see banqi-engine --help)\n";
        return 2;
    }
#ifdef SIGPIPE
    // A reader that has gone ends the loop through the stream's state
    // rather than killing the program mid-line.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    std::ios::sync_with_stdio(false);
    SessionSettings settings;
    settings.version = BANQI_VERSION;
    Engine engine;
    Session session(engine, std::cout, settings);
    runSession(std::cin, session);
    return 0;
}
