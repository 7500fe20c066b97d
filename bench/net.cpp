// The network link on loopback: how long a joiner takes from connecting
// to a link ready for messages, the pings' round trip, and a message's
// round trip (sent, echoed by the other side, taken back).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "net/joincode.h"
#include "net/link.h"

namespace {

using Clock = std::chrono::steady_clock;
const int patience = 30000;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void show(const char *what, std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    std::printf("%-34s median %7.3f ms   90%% %7.3f ms   (%zu)\n", what, samples[samples.size() / 2],
                samples[samples.size() * 9 / 10], samples.size());
}

}  // namespace

int main() {
    std::string code = net::newJoinCode(), error;
    auto listener = net::Listener::open(0, code, &error);
    if (!listener) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::vector<double> handshakes, pings, echoes;
    for (int round = 0; round < 50; round++) {
        Clock::time_point start = Clock::now();
        net::Joiner joiner("127.0.0.1", listener->port(), code);
        net::JoinEvent joined;
        net::HostEvent hosted;
        if (!joiner.next(&joined, patience) || !joined.link || !listener->next(&hosted, patience) || !hosted.link) {
            std::fprintf(stderr, "no link: %s\n", joined.text.c_str());
            return 1;
        }
        handshakes.push_back(msSince(start));
        for (int message = 0; message < 20; message++) {
            net::LinkEvent event;
            Clock::time_point sent = Clock::now();
            hosted.link->send("move b1b2 -");
            if (!joined.link->next(&event, patience))
                return 1;
            joined.link->send(event.text);
            if (!hosted.link->next(&event, patience))
                return 1;
            echoes.push_back(msSince(sent));
        }
        // The first ping leaves as the link opens.
        while (joined.link->lastRoundTripMs() < 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        pings.push_back(joined.link->lastRoundTripMs());
        joined.link->close();
    }
    show("connect to link ready (joiner)", handshakes);
    show("ping round trip", pings);
    show("message round trip (echoed)", echoes);
    return 0;
}
