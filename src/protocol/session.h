// banqi-engine's command loop over any pair of streams: one command a
// line in, every answer a line out, flushed at once for a program on the
// other end of a pipe. A command that is malformed or inconsistent gets
// one line "error <what is wrong>" and changes nothing.
//
// go searches on a thread of its own, so that commands are still read:
// isready is answered at once, stop ends the search (its bestmove comes
// within milliseconds) and quit ends everything.
#ifndef PROTOCOL_SESSION_H
#define PROTOCOL_SESSION_H

#include <atomic>
#include <condition_variable>
#include <iosfwd>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "rules/visible.h"

// The longest "position ... moves ..." a game can need: under the longest
// quiet limit, 64 flips and captures of 6 characters with a run of quiet
// steps of 5 ("a1a2 ") before each and after the last, and the command
// with its position. Chains are captures, 2 characters a further capture.
const int longestGameLine = 64 * 6 + 65 * maxQuietPlies * 5 + 128;
// Longer lines are refused whole, so no input can make a line grow
// without bound.
const int maxLineLength = 65536;
static_assert(maxLineLength >= longestGameLine, "a line holds the longest game");
// Every search but go infinite ends within this time, whatever go asked for.
const int maxMoveTimeMs = 600000;
const int maxSearchDepth = 100;
const int maxMultiPV = 64;

struct SessionSettings {
    std::string version;  // shown by the banqi command
    // When non-zero, bounds every search's depth (draw's too): for running the loop
    // where a long search does not fit, as under the fuzzer.
    int depthCap = 0;
};

class Session {
public:
    // The session drives engine, which must outlive it.
    Session(Engine &engine, std::ostream &out, const SessionSettings &settings);
    // Stops a search still running.
    ~Session();

    // Runs one command line, without its line end. False once it was quit
    // or the output is gone.
    bool command(const std::string &line);
    // Answers a line too long to read; false once the output is gone.
    bool refuseLongLine();
    // Waits for a running search's bestmove, stopping go infinite first:
    // what the end of the input does.
    void finish();

    // The position go searches: the start until a position command.
    const Visible &position() const { return position_; }

private:
    void answer(const std::string &line);
    void error(const std::string &what);
    void banqi();
    void setOption(const std::vector<std::string> &words);
    void setRules(const std::string &text);
    void setPosition(const std::vector<std::string> &words);
    void go(const std::vector<std::string> &words);
    void legal();
    void draw();
    // Whether the game in the position is over; if so, says why in an
    // info string.
    bool reportEnd();
    void stopSearch();
    void joinSearch();

    std::ostream &out_;
    SessionSettings settings_;
    Engine &engine_;
    RuleSet rules_;
    Visible position_;
    int multiPV_ = 1;
    bool infinite_ = false;  // the last go's

    // The search thread and what it shares with the loop: the output, the
    // stop flag, and whether its bestmove is still to come.
    std::thread search_;
    std::mutex outMutex_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> searching_{false};
    std::condition_variable stopped_;
};

// Feeds the lines of in to session until quit, the end of the input, or
// the loss of the output; then waits for a search still running.
void runSession(std::istream &in, Session &session);

#endif
