/*
 * Carries one game between two players over TCP, using asio on a network thread of its own. A
 * Session owns one socket through a hello and a proof of the join code in each direction; after
 * that it exchanges sealed, numbered lines, with pings to measure round trips and a timer that
 * watches for silence. It hands messages to the game through a mailbox. Listener accepts
 * connections for the host, caps concurrent handshakes and shuts out addresses after repeated
 * wrong codes, while Joiner resolves and connects to the host. Both turn a proven session into a
 * Link, and Listener, Joiner and Link each hold the shared Loop.
 */
#include "net/link.h"

#include <asio.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include "net/mailbox.h"
#include "net/wire.h"
#include "platform/local_addresses.h"

namespace net {

using asio::ip::tcp;
using Clock = std::chrono::steady_clock;

namespace {

// Why a connection ended, from the error that ended it. A peer that
// closes with our bytes still unread (a ping on its way) is reset rather
// than closed; a write after its close breaks the pipe: both are its close.
std::string lostBecause(const asio::error_code &error) {
    if (error == asio::error::eof || error == asio::error::connection_reset ||
        error == asio::error::broken_pipe)
        return "the other side closed the connection";
    return "the connection failed: " + error.message();
}

// A handshake must be over by then, or the connection is dropped.
const auto handshakeTime = std::chrono::seconds(10);
// How often an open link pings; each ping's pong gives one round-trip sample.
const auto pingInterval = std::chrono::seconds(2);
// Nothing from the other side that long: the line is lost.
const auto silenceLimit = std::chrono::seconds(10);
// How long close() waits for its bye and what was queued to leave.
const auto flushTime = std::chrono::seconds(2);
// Wrong codes from one address before it is shut out, and for how long.
const int wrongCodesAllowed = 5;
const auto blockTime = std::chrono::seconds(60);
// Connections in their handshake at once; more are closed at once.
const std::size_t handshakesAtOnce = 16;
// Pings waiting for their pong; an older one's pong is not measured.
const std::size_t pingsRemembered = 8;
// Bytes waiting to leave: past this the other side is not reading (as a
// peer that floods pings and takes no pong).
const std::size_t unsentLimit = 1 << 20;

asio::ip::address plainAddress(const asio::ip::address &address) {
    // A v4 client reaching a dual-stack socket shows up as a v4-mapped v6 address. Unmapping it
    // keeps one text per client, so strikes and the shown peer do not depend on which acceptor
    // took the connection.
    if (address.is_v6() && address.to_v6().is_v4_mapped())
        return asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6());
    return address;
}

std::string withPort(const std::string &address, unsigned short port) {
    // An IPv6 address holds colons, so it is bracketed before its port: ::1 and 5000 give
    // [::1]:5000.
    if (address.find(':') != std::string::npos)
        return "[" + address + "]:" + std::to_string(port);
    return address + ":" + std::to_string(port);
}

}  // namespace

// Accepts a name alone, name:port, [v6] or [v6]:port. A text with two or more colons and no
// brackets is taken whole as an address on the default port.
bool parseHostPort(const std::string &text, std::string *host, unsigned short *port) {
    std::string name = text, portText;
    if (!text.empty() && text[0] == '[') {
        std::size_t close = text.find(']');
        if (close == std::string::npos)
            return false;
        name = text.substr(1, close - 1);
        std::string rest = text.substr(close + 1);
        if (!rest.empty()) {
            if (rest[0] != ':')
                return false;
            portText = rest.substr(1);
            if (portText.empty())
                return false;
        }
    } else if (std::count(text.begin(), text.end(), ':') == 1) {
        name = text.substr(0, text.find(':'));
        portText = text.substr(text.find(':') + 1);
        if (portText.empty())
            return false;
    }
    if (name.empty())
        return false;
    unsigned long value = defaultPort;
    if (!portText.empty()) {
        // The five-digit cap keeps stoul's result small enough for the range check, and the digit
        // check means stoul only ever sees digits.
        if (portText.size() > 5 || portText.find_first_not_of("0123456789") != std::string::npos)
            return false;
        value = std::stoul(portText);
        if (value < 1 || value > 65535)
            return false;
    }
    *host = name;
    *port = static_cast<unsigned short>(value);
    return true;
}

// The network's thread and what runs on it. It lives as long as a
// Listener, Joiner or Link still needs it; only those hold it, so it ends
// on the game's thread.
class Loop {
  public:
    // The work guard keeps run from returning while nothing is queued, so the thread waits for
    // work posted later. Members are built in declaration order, so io and work_ exist before the
    // thread starts running io.
    Loop() : work_(asio::make_work_guard(io)), thread_([this] { io.run(); }) {}
    // The destructor joins the network thread, so the last holder must let go on another thread.
    // No handler here captures the Loop; they hold only sessions and states.
    ~Loop() {
        work_.reset();
        io.stop();
        thread_.join();
    }
    asio::io_context io;

  private:
    asio::executor_work_guard<asio::io_context::executor_type> work_;
    std::thread thread_;
};

// Set once, waited for a bounded time.
class Signal {
  public:
    // The flag is set under the lock before the notify, so a waiter cannot test it and then miss
    // the wake-up.
    void set() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            set_ = true;
        }
        changed_.notify_all();
    }
    bool wait(Clock::duration limit) {
        std::unique_lock<std::mutex> lock(mutex_);
        // Returns true at once if the flag is already set, and false if the limit passes first.
        // The predicate also absorbs spurious wake-ups.
        return changed_.wait_for(lock, limit, [this] { return set_; });
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool set_ = false;
};

// One connection from hello to close. Everything but the marked members
// runs on the network's thread only.
class Session : public std::enable_shared_from_this<Session> {
  public:
    enum class Outcome { proven, wrongCode, notHost, failed };
    using HandshakeDone = std::function<void(Outcome, const std::string &why)>;

    Session(asio::io_context &io, Side side, const std::string &code)
        : socket(io), side_(side), code_(code), deadline_(io), pingTimer_(io), silenceTimer_(io) {}

    tcp::socket socket;

    // Once connected: says hello and waits for the other side's, until
    // the handshake's deadline.
    void start(HandshakeDone done) {
        done_ = std::move(done);
        // Each line leaves at once: Nagle's algorithm would hold it until the
        // last one's ACK, which the other side may delay by 40 ms.
        socket.set_option(tcp::no_delay(true), ignored_);
        // The peer text is fixed here, before reading starts and before any Link exists, so peer()
        // can be read from the game's thread without touching the socket.
        peer_ = withPort(plainAddress(socket.remote_endpoint(ignored_).address()).to_string(),
                         socket.remote_endpoint(ignored_).port());
        // Each side's fresh nonce enters both proofs and the session key, as the handshake calls
        // below pass them.
        ownNonce_ = newNonce();
        writeLine(helloLine(ownNonce_));
        auto self = shared_from_this();
        deadline_.expires_after(handshakeTime);
        // Only the handshake is timed. openLink cancels this wait, and a firing that finds the
        // phase open does nothing.
        deadline_.async_wait([self](const asio::error_code &error) {
            if (!error && self->phase_ != Phase::open)
                self->end(Outcome::failed, "no handshake within 10 s");
        });
        read();
    }

    // From any thread.
    bool seal(const std::string &body) {
        std::lock_guard<std::mutex> lock(sendMutex_);
        auto line = net::seal(key_, side_, sentSeq_ + 1, body);
        if (!line)
            return false;
        if (closed_)
            return true;
        sentSeq_++;
        auto self = shared_from_this();
        asio::post(socket.get_executor(), [self, text = *line] { self->writeLine(text); });
        return true;
    }

    // From any thread: bye, then close once what is queued has left.
    void closeGracefully() {
        {
            std::lock_guard<std::mutex> lock(sendMutex_);
            if (closed_) {
                flushed.set();
                return;
            }
        }
        // seal takes sendMutex_ itself, so it runs between the two locked parts. The bye is queued
        // before closed_ is set, so it is not dropped as a line after close.
        seal("bye");
        std::lock_guard<std::mutex> lock(sendMutex_);
        closed_ = true;
        auto self = shared_from_this();
        // On the network thread, the timers stop and ended_ halts reading. The socket shuts now if
        // no write is under way, or otherwise once writeNext has drained the queue.
        asio::post(socket.get_executor(), [self] {
            self->ended_ = true;
            self->closeAfterWrites_ = true;
            self->stopTimers();
            if (!self->writing_)
                self->shut();
        });
    }

    // From any thread: closes now.
    void abort() {
        {
            std::lock_guard<std::mutex> lock(sendMutex_);
            closed_ = true;
        }
        auto self = shared_from_this();
        // Shuts at once without waiting for queued lines: with ended_ set and closeAfterWrites_
        // not, writeLine queues nothing further.
        asio::post(socket.get_executor(), [self] {
            self->ended_ = true;
            self->shut();
        });
    }

    const std::string &peer() const { return peer_; }  // set before start returns

    // Shared with the game's thread.
    Mailbox<LinkEvent> events;
    Signal flushed;
    std::atomic<std::uint64_t> bytesSent{0}, bytesReceived{0};
    // In milliseconds; -1 until the first pong is measured.
    std::atomic<double> smoothedRtt{-1}, lastRtt{-1};

  private:
    enum class Phase { hello, proof, open };

    void read() {
        auto self = shared_from_this();
        // Only one read is outstanding at a time. The next starts only after this batch has been
        // handled, and only if the session has not ended.
        socket.async_read_some(asio::buffer(buffer_), [self](const asio::error_code &error, std::size_t size) {
            if (self->ended_)
                return;
            if (error) {
                self->lose(lostBecause(error));
                return;
            }
            self->bytesReceived += size;
            std::vector<std::string> lines;
            LineReader::Status status = self->reader_.feed(self->buffer_.data(), size, &lines);
            for (const std::string &line : lines) {
                // A line can end the session (a refusal, a failed proof, a bye), so the rest of
                // the batch is dropped once one has.
                if (self->ended_)
                    return;
                self->take(line);
            }
            if (self->ended_)
                return;
            // Complete lines that came before a bad byte or an overlong line are handled first;
            // the breach then ends the session.
            if (status != LineReader::Status::ok) {
                self->breach(status == LineReader::Status::oversized ? "a line longer than 4096 bytes"
                                                                     : "a byte outside printable ASCII");
                return;
            }
            self->read();
        });
    }

    void take(const std::string &line) {
        // The phase only moves forward, from hello to proof to open, and each line is read
        // according to the current phase.
        switch (phase_) {
        case Phase::hello:
            return takeHello(line);
        case Phase::proof:
            return side_ == Side::host ? takeJoinerProof(line) : takeHostProof(line);
        case Phase::open:
            return takeMessage(line);
        }
    }

    // Both sides send hello at once, so each learns the other's nonce only here. The joiner then
    // proves first, and the host answers in takeJoinerProof.
    void takeHello(const std::string &line) {
        Refusal refusal;
        switch (parseHello(line, &peerNonce_)) {
        case Hello::ok:
            break;
        case Hello::otherVersion:
            // The refusal is queued before end; it still leaves, because end waits for queued
            // writes before shutting.
            writeLine(refuseLine(Refusal::version));
            return end(Outcome::failed, "the other side speaks another version of the protocol");
        case Hello::malformed:
            // A version refusal can arrive instead of a hello, since the other side refuses as
            // soon as it reads ours.
            if (parseRefuse(line, &refusal) && refusal == Refusal::version)
                return end(Outcome::failed, "the other side speaks another version of the protocol");
            return end(Outcome::failed, "not a banqi greeting");
        }
        phase_ = Phase::proof;
        if (side_ == Side::join)
            writeLine(proofLine(handshakeProof(Side::join, code_, peerNonce_, ownNonce_)));
    }

    // On the host's side, the joiner's proof is checked before the host proves anything, so a
    // wrong code is answered only with a refusal. Both sides pass the host's nonce before the
    // joiner's, here and in takeHostProof.
    void takeJoinerProof(const std::string &line) {
        Digest proof;
        if (!parseProof(line, &proof))
            return end(Outcome::failed, "a malformed handshake");
        Digest expected = handshakeProof(Side::join, code_, ownNonce_, peerNonce_);
        if (!sameBytes(proof.data(), expected.data(), proof.size())) {
            writeLine(refuseLine(Refusal::code));
            return end(Outcome::wrongCode, "a wrong code");
        }
        writeLine(proofLine(handshakeProof(Side::host, code_, ownNonce_, peerNonce_)));
        openLink(sessionKey(code_, ownNonce_, peerNonce_));
    }

    // On the joiner's side, a refusal can come where the host's proof was expected. A proof that
    // does not match means whoever answered does not hold the code.
    void takeHostProof(const std::string &line) {
        Refusal refusal;
        if (parseRefuse(line, &refusal))
            return end(refusal == Refusal::code ? Outcome::wrongCode : Outcome::failed,
                       refusal == Refusal::code ? "the host refused the code"
                                                : "the host speaks another version of the protocol");
        Digest proof;
        if (!parseProof(line, &proof))
            return end(Outcome::failed, "a malformed handshake");
        Digest expected = handshakeProof(Side::host, code_, peerNonce_, ownNonce_);
        if (!sameBytes(proof.data(), expected.data(), proof.size()))
            return end(Outcome::notHost, "the other side could not prove the code: it is not the host");
        openLink(sessionKey(code_, peerNonce_, ownNonce_));
    }

    // The key is set under the lock because seal reads it from other threads. The first ping goes
    // out at once, and the silence watch counts from now.
    void openLink(const Digest &key) {
        {
            std::lock_guard<std::mutex> lock(sendMutex_);
            key_ = key;
        }
        phase_ = Phase::open;
        deadline_.cancel();
        heard_ = Clock::now();
        ping();
        watchSilence();
        // Reported last, so the link is fully running before the listener or joiner turns it into
        // a Link.
        handshakeDone(Outcome::proven, "");
    }

    void takeMessage(const std::string &line) {
        std::string body;
        // The expected number is one past the last accepted, so open checks the order of the other
        // side's lines; any line that fails to open ends the link.
        Opened opened = open(key_, otherSide(side_), receivedSeq_ + 1, line, &body);
        if (opened != Opened::ok)
            return breach(describe(opened), line);
        receivedSeq_++;
        // Any valid message counts as hearing from the other side, not just a pong.
        heard_ = Clock::now();
        std::vector<std::string> words;
        splitWords(body, &words);
        // Pings and pongs are answered or measured here and never reach the game's mailbox. A bye
        // ends the link as the other side closing it.
        if (words[0] == "ping" && words.size() == 2) {
            seal("pong " + words[1]);
        } else if (words[0] == "pong" && words.size() == 2) {
            takePong(words[1]);
        } else if (body == "bye") {
            lose("the other side closed the link");
        } else {
            events.push({LinkEvent::Kind::message, body, {}});
        }
    }

    // Only the last eight pings are kept, so a pong for an older ping, or for an unknown number,
    // is ignored. Example: a smoothed 40 ms and a 48 ms sample give 41 ms.
    void takePong(const std::string &number) {
        for (const auto &sent : pings_)
            if (std::to_string(sent.first) == number) {
                double ms = std::chrono::duration<double, std::milli>(Clock::now() - sent.second).count();
                lastRtt = ms;
                double smoothed = smoothedRtt;
                // As TCP smooths its round trip: each sample counts an eighth.
                smoothedRtt = smoothed < 0 ? ms : smoothed + (ms - smoothed) / 8;
                return;
            }
    }

    void ping() {
        pingCount_++;
        // The send time is taken before sealing, so the measured trip includes the time the ping
        // waits in the local queue.
        pings_.emplace_back(pingCount_, Clock::now());
        if (pings_.size() > pingsRemembered)
            pings_.pop_front();
        seal("ping " + std::to_string(pingCount_));
        auto self = shared_from_this();
        pingTimer_.expires_after(pingInterval);
        // The timer re-arms itself each time, so pings go out every 2 s until it is cancelled or
        // the session ends.
        pingTimer_.async_wait([self](const asio::error_code &error) {
            if (!error && !self->ended_)
                self->ping();
        });
    }

    void watchSilence() {
        auto self = shared_from_this();
        // Rather than being reset on every message, the timer fires at the last heard time plus 10
        // s. It re-arms from heard_ if anything came in meanwhile: heard at 3 s and checked at 10
        // s, it waits until 13 s.
        silenceTimer_.expires_at(heard_ + silenceLimit);
        silenceTimer_.async_wait([self](const asio::error_code &error) {
            if (error || self->ended_)
                return;
            if (Clock::now() >= self->heard_ + silenceLimit)
                self->lose("nothing from the other side for 10 s");
            else
                self->watchSilence();
        });
    }

    void writeLine(const std::string &line) {
        // Once the session has ended, lines are still queued only while closeAfterWrites_ lets
        // what was written before the end leave.
        if (!socket.is_open() || (ended_ && !closeAfterWrites_))
            return;
        // The limit counts queued bytes including their newlines. A peer that never reads fills
        // it, and this is treated as a protocol breach.
        if (unsent_ + line.size() + 1 > unsentLimit)
            return breach("the other side reads nothing of what is sent");
        unsent_ += line.size() + 1;
        writes_.push_back(line + "\n");
        if (!writing_)
            writeNext();
    }

    // One async_write at a time keeps lines whole and in order. The front buffer stays in writes_
    // until its handler runs, because asio reads from it until then.
    void writeNext() {
        writing_ = true;
        auto self = shared_from_this();
        auto written = [self](const asio::error_code &error, std::size_t size) {
            self->writing_ = false;
            self->bytesSent += size;
            // The front's size includes its newline, matching what writeLine added to unsent_.
            self->unsent_ -= self->writes_.front().size();
            self->writes_.pop_front();
            // After a failed write the queue is dropped. lose then shuts the socket through end,
            // since writing_ is already false.
            if (error) {
                self->writes_.clear();
                self->unsent_ = 0;
                self->lose(lostBecause(error));
            }
            if (!self->writes_.empty())
                self->writeNext();
            else if (self->closeAfterWrites_)
                self->shut();
        };
        asio::async_write(socket, asio::buffer(writes_.front()), written);
    }

    // The end of the connection, once: a handshake's outcome, or the
    // link's last event. What was written before (a refusal) still leaves.
    void end(Outcome outcome, const std::string &why) {
        if (ended_)
            return;
        ended_ = true;
        // Whether the handshake had finished decides who hears of the end. An open link reports
        // through its events (lose and breach push them); a handshake reports through its
        // callback.
        bool wasOpen = phase_ == Phase::open;
        {
            std::lock_guard<std::mutex> lock(sendMutex_);
            closed_ = true;
        }
        stopTimers();
        closeAfterWrites_ = true;
        // If a write is under way, its handler shuts the socket once the queue empties.
        if (!writing_)
            shut();
        if (!wasOpen)
            handshakeDone(outcome, why);
    }

    void lose(const std::string &why) {
        // An open link tells the game why it ended; during a handshake the reason goes to the
        // callback, with the phase added.
        if (!ended_ && phase_ == Phase::open)
            events.push({LinkEvent::Kind::lost, why, {}});
        end(Outcome::failed, phase_ == Phase::open ? why : why + " during the handshake");
    }

    // The other side broke the protocol.
    void breach(const std::string &why, const std::string &line = "") {
        if (!ended_ && phase_ == Phase::open)
            events.push({LinkEvent::Kind::fault, why, line});
        end(Outcome::failed, why);
    }

    // Once; the callback's captures go with it.
    void handshakeDone(Outcome outcome, const std::string &why) {
        // Moved out first, so a callback that ends the session again finds done_ empty and is not
        // called a second time.
        HandshakeDone done = std::move(done_);
        done_ = nullptr;
        if (done)
            done(outcome, why);
    }

    void stopTimers() {
        deadline_.cancel();
        pingTimer_.cancel();
        silenceTimer_.cancel();
    }

    // A write under way keeps its buffer until its handler runs.
    void shut() {
        socket.shutdown(tcp::socket::shutdown_both, ignored_);
        socket.close(ignored_);
        stopTimers();
        // Setting flushed releases close(), which waits on it.
        flushed.set();
    }

    Side side_;
    std::string code_;
    std::string peer_;
    asio::steady_timer deadline_, pingTimer_, silenceTimer_;
    HandshakeDone done_;
    std::array<char, maxLineBytes> buffer_;
    LineReader reader_;
    std::deque<std::string> writes_;
    std::size_t unsent_ = 0;
    bool writing_ = false, closeAfterWrites_ = false, ended_ = false;
    Phase phase_ = Phase::hello;
    std::string ownNonce_, peerNonce_;
    // Each side numbers its own lines from 1, so the received and sent counts are kept apart.
    std::uint64_t receivedSeq_ = 0, pingCount_ = 0;
    std::deque<std::pair<std::uint64_t, Clock::time_point>> pings_;
    Clock::time_point heard_;
    asio::error_code ignored_;

    // Shared with the game's thread, under sendMutex_.
    std::mutex sendMutex_;
    Digest key_{};
    std::uint64_t sentSeq_ = 0;
    bool closed_ = false;
};

Link::Link(std::shared_ptr<Loop> loop, std::shared_ptr<Session> session)
    : loop_(std::move(loop)), session_(std::move(session)) {}

// Destroying a Link closes at once; close() is the graceful way.
Link::~Link() { session_->abort(); }

// True even after the link has closed, in which case nothing is sent; false only when sealing
// fails.
bool Link::send(const std::string &body) { return session_->seal(body); }

bool Link::next(LinkEvent *event, int waitMs) { return session_->events.pop(event, waitMs); }

double Link::roundTripMs() const { return session_->smoothedRtt; }
double Link::lastRoundTripMs() const { return session_->lastRtt; }
std::uint64_t Link::bytesSent() const { return session_->bytesSent; }
std::uint64_t Link::bytesReceived() const { return session_->bytesReceived; }
std::string Link::peerAddress() const { return session_->peer(); }

// Blocks the calling thread for at most 2 s while the bye and queued lines leave, then aborts in
// case the flush did not finish.
void Link::close() {
    session_->closeGracefully();
    session_->flushed.wait(flushTime);
    session_->abort();
}

// The host's acceptors, the connections in their handshake, and who gave
// wrong codes; on the network's thread but for the mailbox.
struct ListenerState {
    explicit ListenerState(asio::io_context &io, const std::string &code) : io(io), code(code) {}
    asio::io_context &io;
    std::string code;
    std::vector<std::unique_ptr<tcp::acceptor>> acceptors;
    unsigned short port = 0;
    bool ipv6 = false;
    bool stopped = false;
    struct Internal {
        HostEvent::Kind kind;
        std::string address, text;
        std::shared_ptr<Session> session;
    };
    Mailbox<Internal> events;
    // Weak pointers, so this map does not keep a session alive; a session lives through the
    // handlers that hold it.
    std::map<Session *, std::weak_ptr<Session>> handshaking;
    struct Strikes {
        int wrongCodes = 0;
        Clock::time_point until;
    };
    // Wrong-code counts by address; once a count reaches five, until marks the end of that
    // address's block.
    std::map<std::string, Strikes> strikes;
};

namespace {

// An address is refused only after five wrong codes, and only until its block runs out. The first
// connection after that erases its record, so counting starts again from zero.
bool shutOut(ListenerState &state, const std::string &address) {
    auto found = state.strikes.find(address);
    if (found == state.strikes.end() || found->second.wrongCodes < wrongCodesAllowed)
        return false;
    if (Clock::now() < found->second.until)
        return true;
    state.strikes.erase(found);
    return false;
}

// Keeps one accept pending per acceptor, each with a fresh session. The handler starts the next
// accept whether this one was kept, refused or failed, except when the listener has stopped or the
// acceptor was closed.
void accept(const std::shared_ptr<ListenerState> &state, tcp::acceptor &acceptor) {
    auto session = std::make_shared<Session>(state->io, Side::host, state->code);
    // The acceptor is captured by reference; it lives in state->acceptors, which the captured
    // state keeps alive.
    acceptor.async_accept(session->socket, [state, &acceptor, session](const asio::error_code &error) {
        if (state->stopped)
            return;
        if (error) {
            if (error != asio::error::operation_aborted)
                accept(state, acceptor);
            return;
        }
        asio::error_code ignored;
        std::string address = plainAddress(session->socket.remote_endpoint(ignored).address()).to_string();
        // A blocked address, or a connection arriving while 16 handshakes are running, is closed
        // without a word.
        if (shutOut(*state, address) || state->handshaking.size() >= handshakesAtOnce) {
            session->socket.close(ignored);
        } else {
            Session *key = session.get();
            state->handshaking[key] = session;
            // The callback runs on the network thread, like everything else touching handshaking
            // and strikes, so no lock guards them.
            session->start([state, key, address](Session::Outcome outcome, const std::string &why) {
                // The weak pointer is locked before the entry is erased, so a proven session can
                // be handed to the game in the joined event.
                auto session = state->handshaking[key].lock();
                state->handshaking.erase(key);
                if (state->stopped)
                    return;
                switch (outcome) {
                case Session::Outcome::proven:
                    state->events.push(
                        {HostEvent::Kind::joined, address, "a player joined from " + address, session});
                    break;
                case Session::Outcome::wrongCode: {
                    state->events.push(
                        {HostEvent::Kind::wrongCode, address, "a wrong code from " + address, nullptr});
                    auto &strikes = state->strikes[address];
                    // Only the fifth wrong code starts the block. Later connections from that
                    // address are closed by shutOut before any handshake, until the block ends.
                    if (++strikes.wrongCodes == wrongCodesAllowed) {
                        strikes.until = Clock::now() + blockTime;
                        state->events.push({HostEvent::Kind::blocked, address,
                                            std::to_string(wrongCodesAllowed) + " wrong codes from " + address +
                                                ": not listening to it for 60 s",
                                            nullptr});
                    }
                    break;
                }
                case Session::Outcome::notHost:
                case Session::Outcome::failed:
                    state->events.push({HostEvent::Kind::dropped, address, address + ": " + why, nullptr});
                    break;
                }
            });
        }
        accept(state, acceptor);
    });
}

}  // namespace

// Binds the acceptors on the calling thread, so a failure is reported at once; accepting starts
// later, on the network thread.
std::unique_ptr<Listener> Listener::open(unsigned short port, const std::string &code, std::string *error) {
    auto loop = std::make_shared<Loop>();
    auto state = std::make_shared<ListenerState>(loop->io, code);
    // Both families on one socket where the system allows it; else one
    // socket each, on the same port.
    asio::error_code failure;
    // Each call tries one protocol. Later sockets reuse the port the first one got, so with port 0
    // the v4 socket follows the system's choice for v6.
    auto listen = [&](const tcp &protocol, bool dualStack) {
        auto acceptor = std::make_unique<tcp::acceptor>(loop->io);
        asio::error_code code;
        acceptor->open(protocol, code);
        if (!code && protocol == tcp::v6())
            acceptor->set_option(asio::ip::v6_only(!dualStack), code);
#ifndef _WIN32
        // On Windows this would let another program take the port too.
        if (!code)
            acceptor->set_option(tcp::acceptor::reuse_address(true), code);
#endif
        if (!code)
            acceptor->bind(tcp::endpoint(protocol, state->port ? state->port : port), code);
        if (!code)
            acceptor->listen(asio::socket_base::max_listen_connections, code);
        if (code) {
            failure = code;
            return false;
        }
        state->port = acceptor->local_endpoint().port();
        state->acceptors.push_back(std::move(acceptor));
        return true;
    };
    // A dual-stack v6 socket is tried first. Failing that, a v6-only socket and a v4 socket are
    // tried on one port, and whichever binds is kept.
    if (listen(tcp::v6(), true)) {
        state->ipv6 = true;
    } else {
        if (listen(tcp::v6(), false))
            state->ipv6 = true;
        listen(tcp::v4(), false);
    }
    // failure holds the error from the last attempt that failed.
    if (state->acceptors.empty()) {
        *error = "cannot listen on port " + std::to_string(port) + ": " + failure.message();
        return nullptr;
    }
    // The acceptors are the state's; they start on the network's thread.
    asio::post(loop->io, [state] {
        for (auto &acceptor : state->acceptors)
            accept(state, *acceptor);
    });
    return std::unique_ptr<Listener>(new Listener(loop, state));
}

Listener::Listener(std::shared_ptr<Loop> loop, std::shared_ptr<ListenerState> state)
    : loop_(std::move(loop)), state_(std::move(state)) {}

// Stopping is posted rather than done here, because the acceptors and the handshaking map belong
// to the network thread.
Listener::~Listener() {
    auto state = state_;
    asio::post(loop_->io, [state] {
        // stopped makes pending accept handlers and handshake callbacks return quietly, so no
        // further event is pushed.
        state->stopped = true;
        asio::error_code ignored;
        for (auto &acceptor : state->acceptors)
            acceptor->close(ignored);
        for (auto &each : state->handshaking)
            if (auto session = each.second.lock())
                session->abort();
    });
}

unsigned short Listener::port() const { return state_->port; }

std::vector<std::string> Listener::addresses() const {
    std::vector<std::string> shown;
    for (const std::string &address : localAddresses(state_->ipv6))
        shown.push_back(withPort(address, state_->port));
    // Falls back to the loopback address of the family in use when no local address is found.
    if (shown.empty())
        shown.push_back(withPort(state_->ipv6 ? "::1" : "127.0.0.1", state_->port));
    return shown;
}

bool Listener::next(HostEvent *event, int waitMs) {
    ListenerState::Internal internal;
    if (!state_->events.pop(&internal, waitMs))
        return false;
    event->kind = internal.kind;
    event->address = internal.address;
    event->text = internal.text;
    // A joined event's session becomes a Link sharing this loop, so the network thread lasts as
    // long as the Link, even after the Listener is gone.
    event->link = internal.session ? std::make_unique<Link>(loop_, internal.session) : nullptr;
    return true;
}

struct JoinerState {
    JoinerState(asio::io_context &io, const std::string &code)
        : resolver(io), session(std::make_shared<Session>(io, Side::join, code)), deadline(io) {}
    tcp::resolver resolver;
    std::shared_ptr<Session> session;
    asio::steady_timer deadline;
    // Tells the deadline handler that the connection already succeeded, so it leaves the handshake
    // running.
    bool connected = false;
    struct Internal {
        JoinEvent::Kind kind;
        std::string text;
        bool link;
    };
    Mailbox<Internal> events;
};

namespace {

// Maps each outcome to a join event. Only a proven one is marked as carrying a link, which next
// builds from the session.
void handshake(const std::shared_ptr<JoinerState> &state) {
    state->session->start([state](Session::Outcome outcome, const std::string &why) {
        switch (outcome) {
        case Session::Outcome::proven:
            state->events.push({JoinEvent::Kind::connected, "connected to " + state->session->peer(), true});
            break;
        case Session::Outcome::wrongCode:
            state->events.push({JoinEvent::Kind::refused, why, false});
            break;
        case Session::Outcome::notHost:
            state->events.push({JoinEvent::Kind::notHost, why, false});
            break;
        case Session::Outcome::failed:
            state->events.push({JoinEvent::Kind::failed, why, false});
            break;
        }
    });
}

void reach(const std::shared_ptr<JoinerState> &state, const std::string &where,
             const tcp::resolver::results_type &found) {
    // async_connect tries each resolved endpoint in turn until one connects or all fail.
    auto connected = [state, where](const asio::error_code &error, const tcp::endpoint &) {
        state->deadline.cancel();
        state->connected = !error;
        if (!error)
            return handshake(state);
        // The deadline closed the socket under the attempt.
        bool timedOut = error == asio::error::operation_aborted || error == asio::error::bad_descriptor;
        std::string why = timedOut ? "no answer from " + where : "cannot connect to " + where + ": " + error.message();
        state->events.push({JoinEvent::Kind::failed, why, false});
    };
    asio::async_connect(state->session->socket, found, connected);
}

}  // namespace

Joiner::Joiner(const std::string &host, unsigned short port, const std::string &code)
    : loop_(std::make_shared<Loop>()), state_(std::make_shared<JoinerState>(loop_->io, code)) {
    auto state = state_;
    std::string where = withPort(host, port);
    // Runs on the network thread. The 10 s deadline covers resolving and connecting, and the
    // handshake's own 10 s starts when start is called.
    asio::post(loop_->io, [state, host, port, where] {
        // Finding and reaching the host has a deadline; the handshake its own.
        state->deadline.expires_after(handshakeTime);
        state->deadline.async_wait([state](const asio::error_code &error) {
            // Connected just as the time ran out: the handshake goes on.
            if (error || state->connected)
                return;
            asio::error_code ignored;
            // Cancelling the resolver and closing the socket make the pending resolve or connect
            // finish with an error, which its handler reports as no answer.
            state->resolver.cancel();
            state->session->socket.close(ignored);
        });
        state->resolver.async_resolve(
            host, std::to_string(port),
            [state, where](const asio::error_code &error, const tcp::resolver::results_type &found) {
                if (!error)
                    return reach(state, where, found);
                state->deadline.cancel();
                state->events.push({JoinEvent::Kind::failed,
                                    error == asio::error::operation_aborted
                                        ? "no answer from " + where
                                        : "cannot find " + where + ": " + error.message(),
                                    false});
            });
    });
}

// Cancels the pending resolve and deadline on the network thread. The session is aborted here
// unless next has already given it to a Link.
Joiner::~Joiner() {
    auto state = state_;
    asio::post(loop_->io, [state] {
        state->resolver.cancel();
        state->deadline.cancel();
    });
    // A link handed out keeps the session; one not handed out ends here.
    if (!handedOut_)
        state_->session->abort();
}

bool Joiner::next(JoinEvent *event, int waitMs) {
    JoinerState::Internal internal;
    if (!state_->events.pop(&internal, waitMs))
        return false;
    event->kind = internal.kind;
    event->text = internal.text;
    event->link = nullptr;
    if (internal.link) {
        // The Link shares the Loop and the session, so it outlives the Joiner.
        event->link = std::make_unique<Link>(loop_, state_->session);
        handedOut_ = true;
    }
    return true;
}

}  // namespace net
