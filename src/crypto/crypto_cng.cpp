// The operations over Windows' CNG (bcrypt.dll, part of every Windows
// since Vista): nothing to ship beside the program.
#include "crypto/crypto.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include <windows.h>

#include <bcrypt.h>

namespace {

// CNG reports a failure as a negative NTSTATUS; with the algorithms every
// Windows has, one means a broken system.
void check(NTSTATUS status, const char *what) {
    if (status < 0) {
        std::fprintf(stderr, "Windows CNG failed (%s): status 0x%08lx\n", what,
                     static_cast<unsigned long>(status));
        std::abort();
    }
}

BCRYPT_ALG_HANDLE openProvider(ULONG flags) {
    BCRYPT_ALG_HANDLE provider = nullptr;
    check(BCryptOpenAlgorithmProvider(&provider, BCRYPT_SHA256_ALGORITHM, nullptr, flags),
          "open SHA-256");
    return provider;
}

// CNG takes lengths as ULONG, 32 bits on Windows: longer data in parts.
const std::size_t largestPart = std::numeric_limits<ULONG>::max();

// HMAC hashes a key longer than SHA-256's block first.
const std::size_t blockSize = 64;

// SHA-256 over data, keyed for HMAC when hmac. The hash object's memory is
// CNG's own (a null buffer, Windows 7 and later).
Digest hash(bool hmac, const void *key, std::size_t keySize, const void *data,
            std::size_t size) {
    static const BCRYPT_ALG_HANDLE plain = openProvider(0);
    static const BCRYPT_ALG_HANDLE keyed = openProvider(BCRYPT_ALG_HANDLE_HMAC_FLAG);
    // An empty key and a key of one zero byte are the same HMAC key (it is
    // padded with zeros to the block), and this one has an address to give.
    static UCHAR zero = 0;
    PUCHAR secret = nullptr;
    ULONG secretSize = 0;
    if (hmac) {
        if (keySize > blockSize) {
            // By HMAC's rule, which also keeps any length within a ULONG.
            Digest shortened = hash(false, nullptr, 0, key, keySize);
            return hash(true, shortened.data(), shortened.size(), data, size);
        }
        secret = keySize ? static_cast<PUCHAR>(const_cast<void *>(key)) : &zero;
        secretSize = keySize ? static_cast<ULONG>(keySize) : 1;
    }
    BCRYPT_HASH_HANDLE handle = nullptr;
    check(BCryptCreateHash(hmac ? keyed : plain, &handle, nullptr, 0, secret, secretSize, 0),
          "create hash");
    const auto *bytes = static_cast<const UCHAR *>(data);
    do {
        std::size_t part = std::min(size, largestPart);
        check(BCryptHashData(handle, const_cast<PUCHAR>(bytes), static_cast<ULONG>(part), 0),
              "hash data");
        bytes += part;
        size -= part;
    } while (size > 0);
    Digest digest;
    check(BCryptFinishHash(handle, digest.data(), static_cast<ULONG>(digest.size()), 0),
          "finish hash");
    BCryptDestroyHash(handle);
    return digest;
}

}  // namespace

void randomBytes(void *out, std::size_t size) {
    auto *bytes = static_cast<UCHAR *>(out);
    while (size > 0) {
        std::size_t part = std::min(size, largestPart);
        check(BCryptGenRandom(nullptr, bytes, static_cast<ULONG>(part),
                              BCRYPT_USE_SYSTEM_PREFERRED_RNG),
              "random bytes");
        bytes += part;
        size -= part;
    }
}

std::uint32_t randomBelow(std::uint32_t bound) {
    // 2^32 mod bound: the draws below it are the ones that would make the
    // low numbers likelier, so they are drawn again.
    const std::uint32_t tooLow = (0u - bound) % bound;
    std::uint32_t draw;
    do
        randomBytes(&draw, sizeof draw);
    while (draw < tooLow);
    return draw % bound;
}

Digest sha256(const void *data, std::size_t size) { return hash(false, nullptr, 0, data, size); }

Digest hmacSha256(const void *key, std::size_t keySize, const void *data, std::size_t size) {
    return hash(true, key, keySize, data, size);
}

bool sameBytes(const void *a, const void *b, std::size_t size) {
    // Every byte is read whatever the others hold; volatile keeps the
    // compiler from stopping at the first difference.
    const volatile auto *x = static_cast<const volatile std::uint8_t *>(a);
    const volatile auto *y = static_cast<const volatile std::uint8_t *>(b);
    std::uint8_t differ = 0;
    for (std::size_t i = 0; i < size; i++)
        differ |= x[i] ^ y[i];
    return differ == 0;
}
