// The link between two programs over loopback, and the link against
// peers that break the protocol, written here with plain sockets.
#include "net/link.h"

#include <asio.hpp>
#include <gtest/gtest.h>

#include <array>
#include <thread>

#include "net/wire.h"

namespace {

using asio::ip::tcp;
using net::HostEvent;
using net::JoinEvent;
using net::LinkEvent;

// Every listener here is opened with this code; a Joiner given any other code is refused.
const std::string code = "7KQ2M9XD";
// Generous: an event that should come comes long before; one that must
// wait out the link's 10 s limits comes before it too.
const int patience = 30000;

// Whether this machine has the address to listen and connect on.
bool reachable(const std::string &address) {
    // Opens and binds an acceptor to port 0 on the address; a failure at either step, such as no
    // IPv6 loopback on the machine, makes the address count as unreachable and lets the Loopback
    // suite skip it.
    asio::io_context io;
    tcp::acceptor acceptor(io);
    asio::error_code error;
    acceptor.open(tcp::endpoint(asio::ip::make_address(address), 0).protocol(), error);
    if (!error)
        acceptor.bind(tcp::endpoint(asio::ip::make_address(address), 0), error);
    return !error;
}

// Port 0 lets the system choose a free port, read back through port(); a failed open is recorded
// as a test failure with its error text, and the pointer is returned as open gave it.
std::unique_ptr<net::Listener> listen() {
    std::string error;
    auto listener = net::Listener::open(0, code, &error);
    EXPECT_TRUE(listener) << error;
    return listener;
}

// Each of these three helpers waits up to patience milliseconds for one event; if none comes, the
// expectation fails and the default-constructed event is returned.
HostEvent hostEvent(net::Listener &listener) {
    HostEvent event;
    EXPECT_TRUE(listener.next(&event, patience)) << "no event from the host";
    return event;
}

JoinEvent joinEvent(net::Joiner &joiner) {
    JoinEvent event;
    EXPECT_TRUE(joiner.next(&event, patience)) << "no event from the joiner";
    return event;
}

LinkEvent linkEvent(net::Link &link) {
    LinkEvent event;
    EXPECT_TRUE(link.next(&event, patience)) << "no event from the link";
    return event;
}

// A peer of our own on a plain socket, blocking.
struct RawPeer {
    asio::io_context io;
    tcp::socket socket{io};
    asio::streambuf input;

    void connect(const std::string &address, unsigned short port) {
        socket.connect(tcp::endpoint(asio::ip::make_address(address), port));
    }
    void send(const std::string &bytes) {
        asio::error_code ignored;
        asio::write(socket, asio::buffer(bytes), ignored);
    }
    void sendLine(const std::string &line) { send(line + "\n"); }
    // The next line, or "" once the other side has closed.
    std::string readLine() {
        asio::error_code error;
        // read_until can pull bytes past the LF into input; only the first size bytes, the line
        // and its LF, are consumed, so the rest stays for the next call, and size - 1 leaves the
        // LF out of the line.
        std::size_t size = asio::read_until(socket, input, '\n', error);
        if (error)
            return "";
        std::string line(asio::buffers_begin(input.data()), asio::buffers_begin(input.data()) + size - 1);
        input.consume(size);
        return line;
    }
    // Reads what is left until the other side closes: whether it did
    // (a reset counts; a hang is the suite's timeout).
    bool closedByPeer() {
        asio::error_code error;
        std::array<char, 4096> sink;
        // Drains and discards until a read fails, so bytes still in flight, such as the host's
        // pings, do not hide the close.
        while (!error)
            socket.read_some(asio::buffer(sink), error);
        return error == asio::error::eof || error == asio::error::connection_reset;
    }
    // As a joiner: both hellos and proofs; the session key.
    Digest join(const std::string &joinCode) {
        // Plays the joiner's side by hand: our hello with a fresh nonce, the host's hello, our
        // proof for Side::join, then the host's proof checked against the one computed for
        // Side::host; the key comes from the code and both nonces, the host's first.
        std::string nonce = net::newNonce(), hostNonce;
        sendLine(net::helloLine(nonce));
        EXPECT_EQ(net::parseHello(readLine(), &hostNonce), net::Hello::ok);
        sendLine(net::proofLine(net::handshakeProof(net::Side::join, joinCode, hostNonce, nonce)));
        Digest proof;
        EXPECT_TRUE(net::parseProof(readLine(), &proof));
        EXPECT_EQ(proof, net::handshakeProof(net::Side::host, joinCode, hostNonce, nonce));
        return net::sessionKey(joinCode, hostNonce, nonce);
    }
};

struct Pair {
    std::unique_ptr<net::Listener> listener;
    std::unique_ptr<net::Link> host, join;
};

Pair connect(const std::string &address) {
    Pair pair;
    pair.listener = listen();
    // Starts the join, then takes the joiner's connected event before the host's joined event;
    // both carry a Link, and the host names the joiner by the address it dialed from.
    net::Joiner joiner(address, pair.listener->port(), code);
    JoinEvent joined = joinEvent(joiner);
    EXPECT_EQ(joined.kind, JoinEvent::Kind::connected) << joined.text;
    HostEvent hosted = hostEvent(*pair.listener);
    EXPECT_EQ(hosted.kind, HostEvent::Kind::joined) << hosted.text;
    EXPECT_EQ(hosted.address, address);
    pair.host = std::move(hosted.link);
    pair.join = std::move(joined.link);
    return pair;
}

class Loopback : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        if (!reachable(GetParam()))
            GTEST_SKIP() << GetParam() << " is not available here";
    }
};

TEST_P(Loopback, HandshakeThenMessagesBothWaysInOrder) {
    Pair pair = connect(GetParam());
    ASSERT_TRUE(pair.host && pair.join);
    pair.listener.reset();  // the host stops waiting for others; its link goes on
    // All messages go out before any is read, so each side's order must survive the queueing; the
    // bodies keep the word rules, with the name percent-encoded.
    std::vector<std::string> fromHost = {"game 00 taiwan none Ann", "commit x", "coin 1"};
    std::vector<std::string> fromJoin = {"join Mei%20Lin", "commit y"};
    for (const auto &body : fromHost)
        EXPECT_TRUE(pair.host->send(body));
    for (const auto &body : fromJoin)
        EXPECT_TRUE(pair.join->send(body));
    // Two spaces in a row break the one-space word rule, so send refuses the body and nothing goes
    // out; that is why the joiner's loop below reads just the three good bodies.
    EXPECT_FALSE(pair.host->send("two  spaces"));
    for (const auto &body : fromHost) {
        LinkEvent event = linkEvent(*pair.join);
        EXPECT_EQ(event.kind, LinkEvent::Kind::message);
        EXPECT_EQ(event.text, body);
    }
    for (const auto &body : fromJoin)
        EXPECT_EQ(linkEvent(*pair.host).text, body);

    // The first ping goes as the link opens; its pong gives a round trip.
    for (int waited = 0; waited < patience && pair.join->roundTripMs() < 0; waited += 10)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // roundTripMs stays negative until the first pong is back, which the loop above polls for
    // every 10 ms up to patience.
    EXPECT_GE(pair.join->roundTripMs(), 0);
    EXPECT_GE(pair.join->lastRoundTripMs(), 0);
    EXPECT_GT(pair.host->bytesSent(), 0u);
    EXPECT_GT(pair.join->bytesReceived(), 0u);
    std::string shown = GetParam().find(':') == std::string::npos ? GetParam() : "[" + GetParam() + "]";
    EXPECT_EQ(pair.host->peerAddress().rfind(shown + ":", 0), 0u) << pair.host->peerAddress();

    // Closing the joiner's end reaches the host as a lost event with this exact text.
    pair.join->close();
    LinkEvent last = linkEvent(*pair.host);
    EXPECT_EQ(last.kind, LinkEvent::Kind::lost);
    EXPECT_EQ(last.text, "the other side closed the link");
}

TEST_P(Loopback, WrongCodeRefusedOnBothSidesAndTheHostWaitsOn) {
    auto listener = listen();
    net::Joiner wrong(GetParam(), listener->port(), "7KQ2M9XE");
    JoinEvent refused = joinEvent(wrong);
    EXPECT_EQ(refused.kind, JoinEvent::Kind::refused) << refused.text;
    EXPECT_FALSE(refused.link);
    HostEvent hosted = hostEvent(*listener);
    EXPECT_EQ(hosted.kind, HostEvent::Kind::wrongCode);
    // The text names the joiner's address as dialed, without a port.
    EXPECT_EQ(hosted.text, "a wrong code from " + GetParam());

    // The same listener still accepts after the refusal, so the right code on the same port gets
    // through.
    net::Joiner right(GetParam(), listener->port(), code);
    EXPECT_EQ(joinEvent(right).kind, JoinEvent::Kind::connected);
    EXPECT_EQ(hostEvent(*listener).kind, HostEvent::Kind::joined);
}

INSTANTIATE_TEST_SUITE_P(Net, Loopback, ::testing::Values("127.0.0.1", "::1"));

TEST(Listener, FiveWrongCodesShutAnAddressOut) {
    auto listener = listen();
    // Each of five wrong codes gives one refused and one wrongCode event; the blocked event then
    // follows the fifth without another connection.
    for (int i = 0; i < 5; i++) {
        net::Joiner wrong("127.0.0.1", listener->port(), "00000000");
        EXPECT_EQ(joinEvent(wrong).kind, JoinEvent::Kind::refused);
        EXPECT_EQ(hostEvent(*listener).kind, HostEvent::Kind::wrongCode);
    }
    HostEvent blocked = hostEvent(*listener);
    EXPECT_EQ(blocked.kind, HostEvent::Kind::blocked);
    EXPECT_EQ(blocked.address, "127.0.0.1");
    // Even the right code: the address is not listened to.
    net::Joiner shutOut("127.0.0.1", listener->port(), code);
    JoinEvent closed = joinEvent(shutOut);
    // Refused would mean a handshake ran; failed shows the shut-out address got none at all, even
    // with the right code.
    EXPECT_EQ(closed.kind, JoinEvent::Kind::failed) << closed.text;
    // Another address still may join.
    if (reachable("::1")) {
        net::Joiner other("::1", listener->port(), code);
        EXPECT_EQ(joinEvent(other).kind, JoinEvent::Kind::connected);
    }
}

TEST(Listener, ShowsWhereToJoinAndSaysWhenItCannotListen) {
    auto listener = listen();
    std::string error;
    // The first listener still holds the port, so a second open on it fails and fills error with a
    // text starting with the port number and a colon, then the reason.
    EXPECT_FALSE(net::Listener::open(listener->port(), code, &error));
    EXPECT_EQ(error.rfind("cannot listen on port " + std::to_string(listener->port()) + ": ", 0), 0u) << error;
    std::vector<std::string> addresses = listener->addresses();
    ASSERT_FALSE(addresses.empty());
    std::string port = ":" + std::to_string(listener->port());
    for (const std::string &address : addresses)
        EXPECT_EQ(address.substr(address.size() - port.size()), port) << address;
}

// Peers that break the handshake: the host drops each with a reason and
// waits on.
TEST(Listener, DropsBrokenHandshakesAndWaitsOn) {
    std::string nonce = net::newNonce();
    struct Case {
        const char *what;
        // Each act breaks the handshake one way: a CR outside printable ASCII, a greeting of the
        // wrong form, a line past the limit, another version, a close, a short proof, or a
        // trickle.
        std::function<void(RawPeer &)> act;
        const char *reason;  // in the event's text
    } cases[] = {
        {"garbage", [](RawPeer &peer) { peer.send("GET / HTTP/1.0\r\n\r\n"); }, "byte outside printable ASCII"},
        {"not banqi", [](RawPeer &peer) { peer.sendLine("hello world"); }, "not a banqi greeting"},
        {"a megabyte line", [](RawPeer &peer) { peer.send(std::string(1 << 20, 'a')); }, "longer than 4096"},
        {"another version",
         [&](RawPeer &peer) {
             // A version 2 hello still gets the host's hello before the refusal, so the first read
             // is thrown away and the second must be the refuse version line.
             peer.sendLine("hello banqi 2 " + nonce);
             peer.readLine();  // the host's hello
             EXPECT_EQ(peer.readLine(), "refuse version");
         },
         "another version"},
        {"closes at once", [](RawPeer &peer) { peer.socket.close(); }, "during the handshake"},
        {"closes after hello", [&](RawPeer &peer) {
             peer.sendLine(net::helloLine(nonce));
             peer.readLine();
             peer.socket.close();
         },
         "during the handshake"},
        {"a malformed proof", [&](RawPeer &peer) { peer.sendLine(net::helloLine(nonce)); peer.sendLine("proof 12"); },
         "malformed handshake"},
        {"one byte at a time, then nothing",
         [&](RawPeer &peer) {
             // The hello trickles in one byte every 20 ms and no proof follows, so only the 10 s
             // handshake limit ends the attempt.
             for (char c : net::helloLine(nonce)) {
                 peer.send(std::string(1, c));
                 std::this_thread::sleep_for(std::chrono::milliseconds(20));
             }
         },
         "no handshake within 10 s"},
    };
    // One listener serves every case, so each drop must leave it accepting, which the joiner at
    // the end checks.
    auto listener = listen();
    for (const Case &each : cases) {
        RawPeer peer;
        peer.connect("127.0.0.1", listener->port());
        each.act(peer);
        HostEvent dropped = hostEvent(*listener);
        EXPECT_EQ(dropped.kind, HostEvent::Kind::dropped) << each.what;
        EXPECT_NE(dropped.text.find(each.reason), std::string::npos) << each.what << ": " << dropped.text;
        EXPECT_FALSE(dropped.link);
    }
    net::Joiner joiner("127.0.0.1", listener->port(), code);
    EXPECT_EQ(joinEvent(joiner).kind, JoinEvent::Kind::connected);
}

// Hosts that break the handshake, for the joiner.
TEST(Joiner, NamesEachBrokenHandshake) {
    struct Case {
        const char *what;
        std::function<void(RawPeer &)> act;
        JoinEvent::Kind kind;
        const char *reason;
    } cases[] = {
        {"closes at once", [](RawPeer &peer) { peer.socket.close(); }, JoinEvent::Kind::failed,
         "during the handshake"},
        {"closes after hello",
         [](RawPeer &peer) {
             peer.sendLine(net::helloLine(net::newNonce()));
             peer.socket.close();
         },
         JoinEvent::Kind::failed, "during the handshake"},
        {"closes after the proof",
         [](RawPeer &peer) {
             // The two reads take the joiner's hello and proof, so the close comes while the
             // joiner waits for the host's proof or refusal.
             peer.sendLine(net::helloLine(net::newNonce()));
             peer.readLine();
             peer.readLine();
             peer.socket.close();
         },
         JoinEvent::Kind::failed, "during the handshake"},
        {"refuses the code",
         [](RawPeer &peer) {
             peer.sendLine(net::helloLine(net::newNonce()));
             peer.readLine();
             peer.readLine();
             peer.sendLine("refuse code");
         },
         JoinEvent::Kind::refused, "refused the code"},
        {"cannot prove the code",
         [](RawPeer &peer) {
             peer.sendLine(net::helloLine(net::newNonce()));
             peer.readLine();
             peer.readLine();
             // A proof not made from the code cannot match the one the joiner computes for the
             // host, so the joiner reports notHost.
             peer.sendLine(net::proofLine(Digest{}));
         },
         JoinEvent::Kind::notHost, "not the host"},
        {"speaks another version", [](RawPeer &peer) { peer.sendLine("refuse version"); }, JoinEvent::Kind::failed,
         "another version"},
        {"sends garbage", [](RawPeer &peer) { peer.send(std::string(5000, '\xFF')); }, JoinEvent::Kind::failed,
         "byte outside printable ASCII"},
        {"never answers", [](RawPeer &) {}, JoinEvent::Kind::failed, "no handshake within 10 s"},
    };
    for (const Case &each : cases) {
        RawPeer host;
        // Port 0 again; the Joiner is built before accept on this same thread, so its constructor
        // returns without waiting for the handshake.
        tcp::acceptor acceptor(host.io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
        net::Joiner joiner("127.0.0.1", acceptor.local_endpoint().port(), code);
        acceptor.accept(host.socket);
        // An act may do nothing, as for never answers, leaving the joiner to end the attempt by
        // its 10 s handshake limit.
        each.act(host);
        JoinEvent event = joinEvent(joiner);
        EXPECT_EQ(event.kind, each.kind) << each.what << ": " << event.text;
        EXPECT_NE(event.text.find(each.reason), std::string::npos) << each.what << ": " << event.text;
        EXPECT_FALSE(event.link);
    }
}

TEST(Joiner, NoHostThere) {
    unsigned short port;
    {
        // The listener is destroyed at the block's end, so nothing listens on the port any more
        // and the joiner's connection fails.
        auto listener = listen();
        port = listener->port();
    }
    net::Joiner joiner("127.0.0.1", port, code);
    EXPECT_EQ(joinEvent(joiner).kind, JoinEvent::Kind::failed);
}

// A joiner that proves the code, then breaks the sealed messages' rules.
TEST(Link, FaultsForMessagesThatBreakTheRules) {
    using net::Side;
    // Each case proves the code as a raw joiner, then sends what bytes returns for the session
    // key, or a marker string that asks for a close or for silence.
    struct Case {
        const char *what;
        std::function<std::string(const Digest &key)> bytes;
        LinkEvent::Kind kind;
        const char *reason;
    } cases[] = {
        {"a bad MAC", [](const Digest &) { return "1 join x " + toHex(Digest{}) + "\n"; }, LinkEvent::Kind::fault,
         "bad MAC"},
        {"a replay",
         [](const Digest &key) {
             // The first copy of seq 1 opens as a message; the second repeats the seq and is out
             // of sequence, which is why a message event is skipped below.
             std::string line = *net::seal(key, Side::join, 1, "join x") + "\n";
             return line + line;
         },
         LinkEvent::Kind::fault, "out of sequence"},
        {"a skipped seq", [](const Digest &key) { return *net::seal(key, Side::join, 2, "join x") + "\n"; },
         LinkEvent::Kind::fault, "out of sequence"},
        {"a reflected message", [](const Digest &key) { return *net::seal(key, Side::host, 1, "join x") + "\n"; },
         LinkEvent::Kind::fault, "bad MAC"},
        {"a malformed line", [](const Digest &) { return std::string("join x\n"); }, LinkEvent::Kind::fault,
         "malformed"},
        {"a megabyte line", [](const Digest &) { return std::string(1 << 20, '1'); }, LinkEvent::Kind::fault,
         "longer than 4096"},
        {"a byte out of range", [](const Digest &) { return std::string("1 \xE7\x8E\x8B"); }, LinkEvent::Kind::fault,
         "byte outside"},
        {"a close", [](const Digest &) { return std::string(); }, LinkEvent::Kind::lost, "closed the connection"},
        // With the host's first ping unread, the close arrives as a reset.
        {"a close with bytes unread", [](const Digest &) { return std::string("unread"); }, LinkEvent::Kind::lost,
         "closed the connection"},
        {"nothing at all", [](const Digest &) { return std::string("-"); }, LinkEvent::Kind::lost,
         "nothing from the other side for 10 s"},
    };
    auto listener = listen();
    for (const Case &each : cases) {
        RawPeer peer;
        peer.connect("127.0.0.1", listener->port());
        Digest key = peer.join(code);
        HostEvent joined = hostEvent(*listener);
        ASSERT_EQ(joined.kind, HostEvent::Kind::joined) << each.what;
        std::string bytes = each.bytes(key);
        // The marker waits up to 5 s, 500 steps of 10 ms, for the host's first ping to sit unread,
        // then clears itself so the socket is closed with that ping still unread.
        if (bytes == "unread") {
            for (int waited = 0; waited < 500 && peer.socket.available() == 0; waited++)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            ASSERT_GT(peer.socket.available(), 0u) << "the host's first ping never came";
            bytes.clear();
        }
        // Empty closes the connection, "-" sends nothing and waits out the host's 10 s silence
        // limit, and anything else is written as is.
        if (bytes.empty())
            peer.socket.close();
        else if (bytes != "-")
            peer.send(bytes);
        LinkEvent event = linkEvent(*joined.link);
        // A message sealed right comes first.
        if (event.kind == LinkEvent::Kind::message)
            event = linkEvent(*joined.link);
        EXPECT_EQ(event.kind, each.kind) << each.what << ": " << event.text;
        EXPECT_NE(event.text.find(each.reason), std::string::npos) << each.what << ": " << event.text;
        // Then nothing more, and the connection closes.
        if (bytes != "") {
            // Only cases that left the socket open reach this, so the cleared unread marker does
            // not; 100 ms with no event shows the link's events have ended, then the host's close
            // is awaited.
            EXPECT_FALSE(joined.link->next(&event, 100)) << each.what;
            EXPECT_TRUE(peer.closedByPeer());
        }
    }
}

// The host's pings reach a joiner of our own as sealed messages it can open.
TEST(Link, PingsAreSealedMessages) {
    auto listener = listen();
    RawPeer peer;
    peer.connect("127.0.0.1", listener->port());
    Digest key = peer.join(code);
    HostEvent joined = hostEvent(*listener);
    ASSERT_EQ(joined.kind, HostEvent::Kind::joined);
    std::string body;
    // The host's first line after the handshake is sealed from Side::host with seq 1 and carries
    // ping 1; the answer is sealed from Side::join with this side's own first seq.
    ASSERT_EQ(net::open(key, net::Side::host, 1, peer.readLine(), &body), net::Opened::ok);
    EXPECT_EQ(body, "ping 1");
    peer.sendLine(*net::seal(key, net::Side::join, 1, "pong 1"));
    for (int waited = 0; waited < patience && joined.link->roundTripMs() < 0; waited += 10)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_GE(joined.link->roundTripMs(), 0);
}

// A bare name or IPv6 address gets defaultPort; an IPv6 address with a port needs brackets; a port
// must be 1 to 65535 in digits; an empty host, empty brackets or a port not after a colon are
// refused.
TEST(HostPort, ReadsWhatAPlayerTypes) {
    struct Case {
        const char *text;
        const char *host;  // null: refused
        unsigned short port;
    } cases[] = {
        {"example.org", "example.org", net::defaultPort},
        {"example.org:8000", "example.org", 8000},
        {"192.0.2.5:7756", "192.0.2.5", 7756},
        {"[::1]:7756", "::1", 7756},
        {"[::1]", "::1", net::defaultPort},
        {"fe80::1", "fe80::1", net::defaultPort},
        {"", nullptr, 0},
        {"host:", nullptr, 0},
        {"host:0", nullptr, 0},
        {"host:65536", nullptr, 0},
        {"host:12a", nullptr, 0},
        {":7755", nullptr, 0},
        {"[::1", nullptr, 0},
        {"[::1]7755", nullptr, 0},
        {"[]:7755", nullptr, 0},
    };
    for (const Case &each : cases) {
        std::string host;
        unsigned short port = 0;
        bool ok = net::parseHostPort(each.text, &host, &port);
        EXPECT_EQ(ok, each.host != nullptr) << each.text;
        // Host and port are compared only when both the parse and the case say success.
        if (ok && each.host) {
            EXPECT_EQ(host, each.host);
            EXPECT_EQ(port, each.port);
        }
    }
}

}  // namespace
