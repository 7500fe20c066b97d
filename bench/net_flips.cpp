// Figures for banqi-play over the network (bench/net.sh): an honest joiner
// against a real banqi-play host on 127.0.0.1 that times the join up to
// the first move possible, and each of its own flips (its move out to the
// host's opening back) against a ping's round trip taken just after it.
// usage: bench_net_flips PORT CODE FLIPS. The host's moves are made at its
// keys meanwhile (bench/net.sh does it).
#include <algorithm>
#include <chrono>
#include <deque>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "../tests/net/raw_peer.h"
#include "fairdeal/fairdeal.h"
#include "net/joincode.h"
#include "rules/notation.h"

namespace {

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char **argv) {
    std::string code;
    if (argc != 4 || !net::parseJoinCode(argv[2], &code)) {
        std::fprintf(stderr, "usage: %s PORT CODE FLIPS\n", argv[0]);
        return 2;
    }
    int wanted = std::atoi(argv[3]);
    auto start = std::chrono::steady_clock::now();
    RawPeer peer;
    std::string why;
    if (peer.join((unsigned short)std::atoi(argv[1]), code, &why) != RawPeer::Joined::proven) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return 1;
    }
    double proven = msSince(start);
    peer.passPongs = true;
    DealSecrets secrets = drawSecrets();
    std::set<int> faceDown;
    for (int cell = 0; cell < boardCells; cell++)
        faceDown.insert(cell);
    std::vector<double> flipMs, pingMs;
    int pings = 0;
    auto flipAt = std::chrono::steady_clock::now();
    // Times a ping now; game messages that come meanwhile wait for after.
    std::deque<std::string> later;
    auto ping = [&]() {
        std::string n = std::to_string(++pings);
        auto sent = std::chrono::steady_clock::now();
        peer.send("ping " + n);
        std::string body;
        while ((body = peer.receive()) != "pong " + n) {
            if (body.empty())
                return;
            if (body.compare(0, 5, "pong ") != 0)
                later.push_back(body);
        }
        pingMs.push_back(msSince(sent));
    };
    auto openEntry = [&](int entry) {
        peer.send("open " + std::to_string(entry) + " " + std::to_string(secrets.entry[entry]) + " " +
                  secrets.salt[entry]);
    };
    auto flip = [&]() {
        int cell = *faceDown.begin();
        faceDown.erase(cell);
        flipAt = std::chrono::steady_clock::now();
        peer.send("move " + cellText(cell) + " -");
    };
    while ((int)flipMs.size() < wanted) {
        std::string body;
        if (later.empty()) {
            body = peer.receive();
        } else {
            body = later.front();
            later.pop_front();
        }
        std::vector<std::string> words;
        if (body.empty() || !net::splitWords(body, &words))
            break;
        if (words[0] == "game") {
            peer.send("join Bench");
        } else if (words[0] == "commit") {
            peer.send("commit " + commitmentsText(commitTo(DealSide::join, secrets)));
        } else if (words[0] == "coin") {
            peer.send("coin " + secrets.coin);
            std::printf("join to the first move possible: %.1f ms (the code proven after %.1f ms)\n",
                        msSince(start), proven);
            if (!hostOpens(words[1], secrets.coin))
                flip();
        } else if (words[0] == "pong") {
            // a pong of the link's own, not timed here
        } else if (words[0] == "move") {
            Move move;
            if (words[1].size() == 2 && parseMove(words[1], startPosition(), &move)) {
                faceDown.erase(move.from);
                openEntry(std::atoi(words[3].c_str()));
            }
            flip();
        } else if (words[0] == "open") {
            flipMs.push_back(msSince(flipAt));
            openEntry(std::atoi(words[2].c_str()));
            ping();
        }
    }
    std::printf("a flip's round trip: median %.2f ms, max %.2f ms over %zu flips\n", median(flipMs),
                flipMs.empty() ? 0 : *std::max_element(flipMs.begin(), flipMs.end()), flipMs.size());
    std::printf("a ping's round trip: median %.2f ms over %zu pings; goal for a flip: at most %.2f ms\n",
                median(pingMs), pingMs.size(), 2 * median(pingMs) + 1);
    return flipMs.size() == (size_t)wanted ? 0 : 1;
}
