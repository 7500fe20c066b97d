/*
 * Builds and checks the protocol's lines of text: the handshake's hello, proof and refuse lines,
 * and sealed messages that carry a sequence number and an HMAC-SHA256 over the sender's side, that
 * number and the body. LineReader cuts incoming bytes into lines and stops for good at a bad byte
 * or an overlong line, while splitWords and isLineText hold lines to single-spaced words of
 * printable ASCII. The handshake proofs and the session key all derive from the code and the two
 * nonces. seal and open then use that key, and the side word keeps a line sealed by one side from
 * opening as the other's.
 */
#include "net/wire.h"

#include "text/utf8.h"

namespace net {

namespace {

const std::size_t macHexDigits = 64;

// A sequence number: decimal from 1, no leading zero, within 64 bits.
bool parseSeq(const std::string &word, std::uint64_t *seq) {
    // Every 19-digit number fits in 64 bits, so the loop cannot overflow; 20-digit numbers are
    // refused even when they would fit.
    if (word.empty() || word.size() > 19 || word[0] == '0')
        return false;
    std::uint64_t value = 0;
    for (char c : word) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    *seq = value;
    return true;
}

// For host's message 5 with body "move a1", the MACed text is "host 5 move a1".
Digest messageMac(const Digest &key, Side from, std::uint64_t seq, const std::string &body) {
    std::string data = std::string(sideWord(from)) + " " + std::to_string(seq) + " " + body;
    return hmacSha256(key.data(), key.size(), data.data(), data.size());
}

bool hexToDigest(const std::string &word, Digest *digest) {
    std::string bytes;
    // Exactly 64 lowercase hex digits decode to the 32 bytes of a SHA-256 digest, which the loop
    // copies.
    if (!isLowerHex(word, macHexDigits) || !fromHex(word, &bytes))
        return false;
    for (std::size_t i = 0; i < digest->size(); i++)
        (*digest)[i] = static_cast<std::uint8_t>(bytes[i]);
    return true;
}

}  // namespace

bool isLineText(const std::string &text) {
    // The limit leaves room for the newline, which matches LineReader, whose lines hold at most
    // maxLineBytes - 1 characters.
    if (text.size() >= maxLineBytes)
        return false;
    for (char c : text)
        if (c < 0x20 || c > 0x7E)
            return false;
    return true;
}

LineReader::Status LineReader::feed(const char *data, std::size_t size, std::vector<std::string> *lines) {
    // An error status sticks: this and every later feed stop reading and return it.
    for (std::size_t i = 0; i < size && status_ == Status::ok; i++) {
        char c = data[i];
        if (c == '\n') {
            // A line cut between two chunks waits in partial_; lines finished before an error in
            // the same chunk stay in *lines.
            lines->push_back(partial_);
            partial_.clear();
        } else if (c < 0x20 || c > 0x7E) {
            status_ = Status::badByte;
        } else if (partial_.size() + 1 >= maxLineBytes) {
            status_ = Status::oversized;
        } else {
            partial_ += c;
        }
    }
    if (status_ != Status::ok)
        partial_.clear();
    return status_;
}

// Any empty word fails, so an empty line, a leading or trailing space or two spaces in a row ("a
// b") are refused and *words is left as it was.
bool splitWords(const std::string &line, std::vector<std::string> *words) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        std::size_t space = line.find(' ', start);
        std::string word = line.substr(start, space == std::string::npos ? std::string::npos : space - start);
        if (word.empty())
            return false;
        out.push_back(word);
        if (space == std::string::npos)
            break;
        start = space + 1;
    }
    *words = out;
    return true;
}

// Bytes outside 0x21-0x7E and '%' itself become %XX in uppercase, e.g. a space becomes "%20", so
// any name travels as one word.
std::string encodeName(const std::string &name) {
    static const char digits[] = "0123456789ABCDEF";
    std::string word;
    for (unsigned char c : name) {
        if (c > 0x20 && c < 0x7F && c != '%') {
            word += static_cast<char>(c);
        } else {
            word += '%';
            word += digits[c >> 4];
            word += digits[c & 15];
        }
    }
    return word;
}

bool decodeName(const std::string &word, std::string *name) {
    std::string out;
    for (std::size_t i = 0; i < word.size(); i++) {
        char c = word[i];
        if (c <= 0x20 || c > 0x7E)
            return false;
        if (c != '%') {
            out += c;
            continue;
        }
        // A '%' needs two more characters after it, so a trailing "%4" is refused.
        if (i + 2 >= word.size())
            return false;
        int high = hexDigitValue(word[i + 1]), low = hexDigitValue(word[i + 2]);
        if (high < 0 || low < 0)
            return false;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    // The decoded bytes must be a non-empty, valid UTF-8 name.
    if (out.empty() || firstNonUtf8(out) != out.size())
        return false;
    *name = out;
    return true;
}

const char *sideWord(Side side) { return side == Side::host ? "host" : "join"; }

std::string newNonce() {
    std::uint8_t bytes[nonceBytes];
    randomBytes(bytes, sizeof bytes);
    return toHex(bytes, sizeof bytes);
}

std::string helloLine(const std::string &nonce) {
    return "hello banqi " + std::to_string(protocolVersion) + " " + nonce;
}

Hello parseHello(const std::string &line, std::string *nonce) {
    std::vector<std::string> words;
    if (!splitWords(line, &words) || words.size() < 3 || words[0] != "hello" || words[1] != "banqi")
        return Hello::malformed;
    // The version is checked before the word count, so a hello of another version with other
    // fields still reports otherVersion.
    if (words[2] != std::to_string(protocolVersion))
        return Hello::otherVersion;
    if (words.size() != 4 || !isLowerHex(words[3], 2 * nonceBytes))
        return Hello::malformed;
    *nonce = words[3];
    return Hello::ok;
}

std::string proofLine(const Digest &proof) { return "proof " + toHex(proof); }

bool parseProof(const std::string &line, Digest *proof) {
    std::vector<std::string> words;
    return splitWords(line, &words) && words.size() == 2 && words[0] == "proof" && hexToDigest(words[1], proof);
}

std::string refuseLine(Refusal why) { return why == Refusal::code ? "refuse code" : "refuse version"; }

bool parseRefuse(const std::string &line, Refusal *why) {
    for (Refusal each : {Refusal::code, Refusal::version})
        if (line == refuseLine(each)) {
            *why = each;
            return true;
        }
    return false;
}

Digest handshakeProof(Side prover, const std::string &code, const std::string &hostNonce,
                      const std::string &joinNonce) {
    // The prover's side is part of the MACed text, so the host's proof and the joiner's proof
    // differ and neither can be sent back as the other.
    return hmacSha256(code, "banqi 1 " + std::string(sideWord(prover)) + " " + hostNonce + " " + joinNonce);
}

Digest sessionKey(const std::string &code, const std::string &hostNonce, const std::string &joinNonce) {
    // The word "session" keeps this key distinct from both proofs made from the same code and
    // nonces.
    return hmacSha256(code, "banqi 1 session " + hostNonce + " " + joinNonce);
}

std::optional<std::string> seal(const Digest &key, Side from, std::uint64_t seq, const std::string &body) {
    std::vector<std::string> words;
    // The whole line is checked again because the sequence number and the 64-digit MAC add to the
    // body's length.
    if (!isLineText(body) || !splitWords(body, &words))
        return std::nullopt;
    std::string line = std::to_string(seq) + " " + body + " " + toHex(messageMac(key, from, seq, body));
    if (!isLineText(line))
        return std::nullopt;
    return line;
}

Opened open(const Digest &key, Side from, std::uint64_t expected, const std::string &line, std::string *body) {
    std::size_t first = line.find(' '), last = line.rfind(' ');
    // A sealed line needs at least two spaces, one after the number and one before the MAC.
    if (!isLineText(line) || first == std::string::npos || first == last)
        return Opened::malformed;
    std::uint64_t seq;
    Digest mac;
    std::string middle = line.substr(first + 1, last - first - 1);
    std::vector<std::string> words;
    if (!parseSeq(line.substr(0, first), &seq) || !hexToDigest(line.substr(last + 1), &mac) ||
        !splitWords(middle, &words))
        return Opened::malformed;
    Digest expectedMac = messageMac(key, from, seq, middle);
    // The MAC is checked before the number, so a forged line reports badMac and only an authentic
    // line can report outOfOrder.
    if (!sameBytes(mac.data(), expectedMac.data(), mac.size()))
        return Opened::badMac;
    if (seq != expected)
        return Opened::outOfOrder;
    *body = middle;
    return Opened::ok;
}

const char *describe(Opened result) {
    switch (result) {
    case Opened::ok:
        return "ok";
    case Opened::malformed:
        return "a malformed message";
    case Opened::badMac:
        return "a message with a bad MAC";
    case Opened::outOfOrder:
        return "a message out of sequence";
    }
    // Reached only for a value outside the enum's listed cases.
    return "";
}

}  // namespace net
