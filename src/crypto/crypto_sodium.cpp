// The operations over libsodium.
#include "crypto/crypto.h"

#include <cstdio>
#include <cstdlib>

#include <sodium.h>

namespace {

// Runs sodium_init once, in a function-local static's initialiser; a negative result aborts here
// on that call and on every later one.
void ready() {
    static const bool initialised = sodium_init() >= 0;
    if (!initialised) {
        std::fputs("libsodium could not start: no random source\n", stderr);
        std::abort();
    }
}

}  // namespace

void randomBytes(void *out, std::size_t size) {
    // Every operation below calls ready first, so libsodium is started whichever one is used
    // first.
    ready();
    randombytes_buf(out, size);
}

std::uint32_t randomBelow(std::uint32_t bound) {
    ready();
    // randombytes_uniform returns a value below bound with no bias toward the low numbers.
    return randombytes_uniform(bound);
}

Digest sha256(const void *data, std::size_t size) {
    ready();
    Digest digest;
    crypto_hash_sha256(digest.data(), static_cast<const unsigned char *>(data), size);
    return digest;
}

Digest hmacSha256(const void *key, std::size_t keySize, const void *data, std::size_t size) {
    ready();
    // crypto_auth_hmacsha256 takes keys of any length through its
    // init/update/final form, as HMAC does.
    crypto_auth_hmacsha256_state state;
    crypto_auth_hmacsha256_init(&state, static_cast<const unsigned char *>(key), keySize);
    crypto_auth_hmacsha256_update(&state, static_cast<const unsigned char *>(data), size);
    Digest digest;
    crypto_auth_hmacsha256_final(&state, digest.data());
    return digest;
}

bool sameBytes(const void *a, const void *b, std::size_t size) {
    ready();
    // sodium_memcmp takes time independent of where the bytes differ and returns 0 only when all
    // size bytes match.
    return sodium_memcmp(a, b, size) == 0;
}
