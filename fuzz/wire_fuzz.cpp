// libFuzzer target over the network protocol's lines: whatever bytes a
// peer sends, the line reader, the handshake's parsers, the opening of
// sealed messages and the decoding of names must not crash, and what they
// accept must survive a round trip. A fuzzer cannot forge a MAC, so each
// line is also opened once more with its MAC made right, to reach what
// lies behind the check.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "net/wire.h"

namespace {

const Digest key = net::sessionKey("7KQ2M9XD", std::string(32, '0'), std::string(32, '1'));

void require(bool holds) {
    if (!holds)
        abort();
}

void checkWords(const std::string &line) {
    std::vector<std::string> words;
    if (!net::splitWords(line, &words))
        return;
    for (const std::string &word : words) {
        std::string name, again;
        if (net::decodeName(word, &name)) {
            std::string encoded = net::encodeName(name);
            require(net::decodeName(encoded, &again) && again == name);
            std::vector<std::string> one;
            require(net::splitWords(encoded, &one) && one.size() == 1);
        }
    }
}

void checkSealed(const std::string &line) {
    std::string body;
    net::Opened opened = net::open(key, net::Side::host, 1, line, &body);
    require(opened != net::Opened::ok || net::seal(key, net::Side::host, 1, body) == line);
    std::size_t first = line.find(' '), last = line.rfind(' ');
    if (first == std::string::npos || first == last)
        return;
    // The same line with the MAC its seq and body call for.
    std::string middle = line.substr(first + 1, last - first - 1);
    std::string seqText = line.substr(0, first);
    if (seqText.empty() || seqText.size() > 19 || seqText.find_first_not_of("0123456789") != std::string::npos)
        return;
    std::uint64_t seq = std::strtoull(seqText.c_str(), nullptr, 10);
    std::string data = "host " + std::to_string(seq) + " " + middle;
    Digest mac = hmacSha256(key.data(), key.size(), data.data(), data.size());
    std::string forged = line.substr(0, last + 1) + toHex(mac);
    opened = net::open(key, net::Side::host, seq, forged, &body);
    require(opened == net::Opened::ok || opened == net::Opened::malformed);
    if (opened == net::Opened::ok) {
        require(body == middle);
        require(net::seal(key, net::Side::host, seq, body) == forged);
        require(net::open(key, net::Side::join, seq, forged, &body) == net::Opened::badMac);
        require(seq == 0 || net::open(key, net::Side::host, seq + 1, forged, &body) == net::Opened::outOfOrder);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    net::LineReader reader;
    std::vector<std::string> lines;
    net::LineReader::Status status = reader.feed(reinterpret_cast<const char *>(data), size, &lines);
    for (const std::string &line : lines) {
        require(line.size() < net::maxLineBytes && net::isLineText(line));
        std::string nonce;
        if (net::parseHello(line, &nonce) == net::Hello::ok)
            require(net::helloLine(nonce) == line);
        Digest proof;
        if (net::parseProof(line, &proof))
            require(net::proofLine(proof) == line);
        net::Refusal why;
        if (net::parseRefuse(line, &why))
            require(net::refuseLine(why) == line);
        checkWords(line);
        checkSealed(line);
    }
    (void)status;
    return 0;
}
