// The network protocol's lines, without sockets: framing, words, names,
// the handshake's lines and keys, and sealed messages. The link, the fuzz
// target and the test peers all build on these.
#ifndef NET_WIRE_H
#define NET_WIRE_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "crypto/crypto.h"

namespace net {

const int protocolVersion = 1;
// A line's bytes, its LF included.
const std::size_t maxLineBytes = 4096;

// Whether text can be a line's content (without its LF): bytes 0x20-0x7E
// only, within the length limit.
bool isLineText(const std::string &text);

// Cuts the bytes that arrive into lines. A line too long or a byte out of
// range is a fault of the sender, found as soon as its bytes arrive: the
// reader keeps no more than one line's worth and takes nothing after it.
class LineReader {
  public:
    enum class Status { ok, oversized, badByte };
    // Appends each line completed by data, without its LF, to *lines.
    Status feed(const char *data, std::size_t size, std::vector<std::string> *lines);
    Status status() const { return status_; }

  private:
    std::string partial_;
    Status status_ = Status::ok;
};

// A line's words: one space between two, none before or after, none empty.
bool splitWords(const std::string &line, std::vector<std::string> *words);

// A name (UTF-8) as one word of printable ASCII: every byte outside
// 0x21-0x7E and '%' as %XX. name must not be empty.
std::string encodeName(const std::string &name);
// The name back; false for a bad escape, a byte out of range, an empty
// word or bytes that are not UTF-8.
bool decodeName(const std::string &word, std::string *name);

// The two ends of a connection; each message names the side that sent it.
enum class Side { host, join };
const char *sideWord(Side side);
inline Side otherSide(Side side) { return side == Side::host ? Side::join : Side::host; }

// The handshake, in clear.
const std::size_t nonceBytes = 16;
std::string newNonce();  // lower-case hex of fresh random bytes
std::string helloLine(const std::string &nonce);
enum class Hello { ok, otherVersion, malformed };
Hello parseHello(const std::string &line, std::string *nonce);
std::string proofLine(const Digest &proof);
bool parseProof(const std::string &line, Digest *proof);
enum class Refusal { code, version };
std::string refuseLine(Refusal why);
bool parseRefuse(const std::string &line, Refusal *why);

// code is the join code's canonical 8 characters; nonces as sent.
Digest handshakeProof(Side prover, const std::string &code, const std::string &hostNonce,
                      const std::string &joinNonce);
Digest sessionKey(const std::string &code, const std::string &hostNonce, const std::string &joinNonce);

// Sealed messages: `<seq> <body> <mac>`. Nothing when the body is not
// words of 0x20-0x7E or the line would pass the limit.
std::optional<std::string> seal(const Digest &key, Side from, std::uint64_t seq, const std::string &body);
enum class Opened { ok, malformed, badMac, outOfOrder };
// Opens a line the side `from` sent, which must carry sequence number
// `expected`; the body in *body when it does.
Opened open(const Digest &key, Side from, std::uint64_t expected, const std::string &line, std::string *body);
const char *describe(Opened result);

}  // namespace net

#endif
