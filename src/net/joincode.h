// The join code: 40 random bits the host shows and the joiner types, as
// 8 characters of Crockford's base32 in two groups of four (7KQ2-M9XD).
// Both sides prove they hold it; it never crosses the network.
#ifndef NET_JOINCODE_H
#define NET_JOINCODE_H

#include <cstdint>
#include <string>

namespace net {

// The code's canonical 8 characters for 5 bytes, high bits first.
std::string joinCodeFromBytes(const std::uint8_t bytes[5]);

// A fresh code from the system's random source, canonical.
std::string newJoinCode();

// The canonical code as shown to a player: 7KQ2-M9XD.
std::string showJoinCode(const std::string &code);

// What a player typed, into the canonical 8 characters: either case, with
// or without the dash, spaces around it ignored, I and L read as 1 and O
// as 0. False for anything else.
bool parseJoinCode(const std::string &typed, std::string *code);

}  // namespace net

#endif
