// The network link: a TCP connection between the host and the joiner, on
// a thread of its own. The game's thread only polls it, so it never waits
// on the network: every call here returns at once or within the wait it
// asks for.
#ifndef NET_LINK_H
#define NET_LINK_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace net {

const unsigned short defaultPort = 7755;

// HOST, HOST:PORT, [V6] or [V6]:PORT, or a bare IPv6 literal, into a host
// name or address and a port (defaultPort when none is given). False for
// an empty host or a port that is not 1-65535.
bool parseHostPort(const std::string &text, std::string *host, unsigned short *port);

class Session;
class Loop;

struct LinkEvent {
    enum class Kind {
        message,  // text: a message body, checked and in order
        lost,     // the connection closed or went silent; text says which
        fault,    // the other side broke the protocol; text says how
    };
    Kind kind = Kind::lost;
    std::string text;
    // A fault's evidence: the line that broke the protocol, when whole.
    std::string line;
};

// A connection that proved the code on both sides. Messages are sealed
// with their sequence number; pings keep it alive and measure it.
class Link {
  public:
    Link(std::shared_ptr<Loop> loop, std::shared_ptr<Session> session);
    Link(const Link &) = delete;
    Link &operator=(const Link &) = delete;
    ~Link();

    // Queues a message; false (nothing sent) for a body that is not words
    // of printable ASCII or too long for a line. Sending on a closed link
    // does nothing.
    bool send(const std::string &body);
    // The next event, waiting up to waitMs for one; false when none came.
    // After lost or fault nothing more comes.
    bool next(LinkEvent *event, int waitMs);
    // From the pings: smoothed, and the last one; -1 before the first.
    double roundTripMs() const;
    double lastRoundTripMs() const;
    std::uint64_t bytesSent() const;
    std::uint64_t bytesReceived() const;
    std::string peerAddress() const;
    // Says bye and flushes what is queued, waiting a bounded time.
    void close();

  private:
    std::shared_ptr<Loop> loop_;
    std::shared_ptr<Session> session_;
};

struct HostEvent {
    enum class Kind {
        joined,     // link: the joiner proved the code
        wrongCode,  // a joiner from address gave a wrong code; still waiting
        blocked,    // address gave too many wrong codes; shut out a while
        dropped,    // a connection failed its handshake (text says why)
    };
    Kind kind = Kind::dropped;
    std::string address;  // the peer's, without its port
    std::string text;
    std::unique_ptr<Link> link;
};

struct ListenerState;

// The host's side: waits for joiners on a port, over IPv6 and IPv4.
class Listener {
  public:
    // Listens on port (0: any free one); null with *error when it cannot.
    static std::unique_ptr<Listener> open(unsigned short port, const std::string &code, std::string *error);
    Listener(const Listener &) = delete;
    Listener &operator=(const Listener &) = delete;
    ~Listener();

    unsigned short port() const;
    // The addresses a joiner may use, with the port: this machine's own
    // but loopback, or loopback when it has no other.
    std::vector<std::string> addresses() const;
    bool next(HostEvent *event, int waitMs);

  private:
    Listener(std::shared_ptr<Loop> loop, std::shared_ptr<ListenerState> state);
    std::shared_ptr<Loop> loop_;
    std::shared_ptr<ListenerState> state_;
};

struct JoinEvent {
    enum class Kind {
        connected,  // link: both sides proved the code
        refused,    // the host refused the code
        notHost,    // the other end could not prove the code
        failed,     // no connection or a broken handshake; text says why
    };
    Kind kind = Kind::failed;
    std::string text;
    std::unique_ptr<Link> link;
};

struct JoinerState;

// The joiner's side: connects to the host and proves the code. One event
// comes, then nothing.
class Joiner {
  public:
    Joiner(const std::string &host, unsigned short port, const std::string &code);
    Joiner(const Joiner &) = delete;
    Joiner &operator=(const Joiner &) = delete;
    ~Joiner();
    bool next(JoinEvent *event, int waitMs);

  private:
    std::shared_ptr<Loop> loop_;
    std::shared_ptr<JoinerState> state_;
    bool handedOut_ = false;
};

}  // namespace net

#endif
