// A joiner of our own on a plain blocking socket, from the protocol's
// lines alone (net/wire.h): for the test peers and figures that talk to a
// real banqi-play host on 127.0.0.1.
#ifndef TESTS_NET_RAW_PEER_H
#define TESTS_NET_RAW_PEER_H

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <asio.hpp>

#include "net/wire.h"

struct RawPeer {
    using tcp = asio::ip::tcp;
    asio::io_context io;
    tcp::socket socket{io};
    asio::streambuf input;
    Digest key{};  // the session's, once joined
    std::uint64_t sentSeq = 0, receivedSeq = 0;
    std::string lastGameLine;  // the last game message as it went out
    bool passPongs = false;    // receive() hands pongs out too, for timing

    void sendLine(const std::string &line) {
        asio::error_code ignored;
        asio::write(socket, asio::buffer(line + "\n"), ignored);
    }
    // The next line, or "" once the host has closed.
    std::string readLine() {
        asio::error_code error;
        std::size_t size = asio::read_until(socket, input, '\n', error);
        if (error)
            return "";
        std::string line(asio::buffers_begin(input.data()), asio::buffers_begin(input.data()) + size - 1);
        input.consume(size);
        return line;
    }
    // Connects to 127.0.0.1:port and proves code.
    enum class Joined { proven, refused, failed };
    Joined join(unsigned short port, const std::string &code, std::string *why) {
        asio::error_code error;
        socket.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port), error);
        if (error) {
            *why = "cannot connect: " + error.message();
            return Joined::failed;
        }
        // Each line goes at once, not held for the last one's ACK.
        socket.set_option(tcp::no_delay(true), error);
        std::string nonce = net::newNonce(), hostNonce;
        sendLine(net::helloLine(nonce));
        if (net::parseHello(readLine(), &hostNonce) != net::Hello::ok) {
            *why = "no hello from the host";
            return Joined::failed;
        }
        sendLine(net::proofLine(net::handshakeProof(net::Side::join, code, hostNonce, nonce)));
        std::string answer = readLine();
        net::Refusal refusal;
        if (net::parseRefuse(answer, &refusal) && refusal == net::Refusal::code)
            return Joined::refused;
        Digest proof;
        if (!net::parseProof(answer, &proof) || proof != net::handshakeProof(net::Side::host, code, hostNonce, nonce)) {
            *why = "the host did not prove the code";
            return Joined::failed;
        }
        key = net::sessionKey(code, hostNonce, nonce);
        return Joined::proven;
    }
    std::string sealed(const std::string &body) { return *net::seal(key, net::Side::join, ++sentSeq, body); }
    void send(const std::string &body) {
        std::string line = sealed(body);
        if (body.compare(0, 5, "pong ") != 0)
            lastGameLine = line;
        sendLine(line);
    }
    // The host's next game message, pings answered on the way (and pongs
    // dropped unless passPongs); "" once it has closed.
    std::string receive() {
        while (true) {
            std::string line = readLine(), body;
            if (line.empty())
                return "";
            if (net::open(key, net::Side::host, receivedSeq + 1, line, &body) != net::Opened::ok) {
                std::printf("the host's line did not open: %s\n", line.c_str());
                std::exit(1);
            }
            receivedSeq++;
            if (body.compare(0, 5, "ping ") == 0)
                send("pong " + body.substr(5));
            else if (passPongs || body.compare(0, 5, "pong ") != 0)
                return body;
        }
    }
};

#endif
