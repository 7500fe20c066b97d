// The few cryptographic operations the two-player network game needs:
// the system's random source, SHA-256 and HMAC-SHA-256. libsodium gives
// them on POSIX and the system's CNG on Windows; both ends of a game
// must compute the same bytes, which the known-answer tests hold them to.
#ifndef CRYPTO_CRYPTO_H
#define CRYPTO_CRYPTO_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

using Digest = std::array<std::uint8_t, 32>;

// Fills out with bytes from the system's cryptographic random source.
// It cannot fail short of a broken system, which ends the program.
void randomBytes(void *out, std::size_t size);

// A uniform number in [0, bound), bound > 0, without modulo bias.
std::uint32_t randomBelow(std::uint32_t bound);

Digest sha256(const void *data, std::size_t size);
Digest sha256(const std::string &data);

Digest hmacSha256(const void *key, std::size_t keySize, const void *data, std::size_t size);
Digest hmacSha256(const std::string &key, const std::string &data);

// Whether two byte strings are equal, in a time that does not depend on
// where they first differ.
bool sameBytes(const void *a, const void *b, std::size_t size);

// Lower-case hex, and back: false unless text is an even number of hex
// digits (either case).
std::string toHex(const void *data, std::size_t size);
std::string toHex(const Digest &digest);
bool fromHex(const std::string &text, std::string *bytes);
// A hex digit's value (either case), or -1.
int hexDigitValue(char c);
// Whether word is exactly digits lower-case hex digits, the one form the
// network's messages and the records use.
bool isLowerHex(const std::string &word, std::size_t digits);

#endif
