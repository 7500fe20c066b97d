#include "arena/protocol_player.h"

#include "rules/visible.h"
#include "rules/notation.h"

#ifndef _WIN32
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

const Move noMove = {moveStep, noPiece, noPiece};

}  // namespace

ProtocolPlayer::ProtocolPlayer(const std::string &command, int moveTimeMs)
    : moveTimeMs_(moveTimeMs) {
#ifndef _WIN32
    // A socket rather than pipes: writing to a program that has gone then
    // fails (MSG_NOSIGNAL) instead of raising SIGPIPE. Close-on-exec: the
    // programs of other games must not hold it.
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(ends[1], STDIN_FILENO);
        dup2(ends[1], STDOUT_FILENO);
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    close(ends[1]);
    if (pid < 0) {
        close(ends[0]);
        return;
    }
    pid_ = pid;
    socket_ = ends[0];
    int reading = dup(socket_);
    from_ = reading >= 0 ? fdopen(reading, "r") : nullptr;
    std::string rest;
    ready_ = from_ && send("banqi") && awaitLine("banqiok", &rest);
#else
    (void)command;
#endif
}

ProtocolPlayer::~ProtocolPlayer() {
#ifndef _WIN32
    if (socket_ >= 0) {
        send("quit");
        close(socket_);
    }
    if (from_)
        std::fclose(from_);
    if (pid_ > 0)
        waitpid(pid_t(pid_), nullptr, 0);
#endif
}

bool ProtocolPlayer::send(const std::string &line) {
#ifndef _WIN32
    std::string text = line + "\n";
    size_t done = 0;
    while (done < text.size()) {
        ssize_t wrote = ::send(socket_, text.data() + done, text.size() - done, MSG_NOSIGNAL);
        if (wrote <= 0)
            return false;
        done += size_t(wrote);
    }
    return true;
#else
    (void)line;
    return false;
#endif
}

bool ProtocolPlayer::awaitLine(const std::string &prefix, std::string *rest) {
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, from_)) {
        std::string line(buffer);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        if (line.compare(0, prefix.size(), prefix) == 0) {
            *rest = line.substr(prefix.size());
            return true;
        }
    }
    return false;
}

Move ProtocolPlayer::choose(const Game &game) {
    Visible view = visibleFrom(game);
    // A program starts with taiwan's rules; one that knows no others is
    // never asked for them.
    if (ready_ && game.rules != rules_) {
        ready_ = send("setoption name Rules value " + ruleSetText(game.rules));
        rules_ = game.rules;
    }
    // The quiet steps as moves, so that the program sees what a
    // repetition counts.
    std::vector<Move> steps;
    std::string position = "position " + positionText(beforeQuietSteps(view, &steps));
    if (!steps.empty())
        position += " moves";
    for (const Move &step : steps)
        position += " " + moveText(step);
    std::string go = moveTimeMs_ > 0 ? "go movetime " + std::to_string(moveTimeMs_) : "go";
    std::string text;
    Move move;
    if (!ready_ || !send(position) || !send(go) || !awaitLine("bestmove ", &text) ||
        !parseMove(text, view, &move))
        return noMove;
    return move;
}
