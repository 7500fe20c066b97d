// Known answers: SHA-256 from FIPS 180-2's examples, HMAC-SHA-256 from
// RFC 4231's test cases, so that libsodium and CNG are held to the same
// bytes.
#include "crypto/crypto.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

namespace {

// Repeats one byte value count times; the cast to char lets values above 0x7f, such as 0xaa, stand
// for that raw byte.
std::string bytes(int value, std::size_t count) {
    return std::string(count, static_cast<char>(value));
}

// One SHA-256 known answer: name labels a failure, data is hashed whole, and digest is the
// expected lowercase hex that toHex must match exactly.
struct HashCase {
    const char *name;
    std::string data;
    const char *digest;
};

// The empty input checks padding alone, the 56-byte message needs a second padded block, and the
// million bytes span many blocks.
TEST(Sha256, FipsExamples) {
    const HashCase cases[] = {
        {"abc", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"448 bits", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"a million a", bytes('a', 1000000),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const HashCase &c : cases)
        EXPECT_EQ(toHex(sha256(c.data)), c.digest) << c.name;
}

struct HmacCase {
    const char *name;
    std::string key, data;
    // The expected MAC is compared only over its own length, so this field's length decides how
    // much of the computed MAC is checked.
    const char *mac;  // case 5 gives only its first 128 bits
};

// Each key runs through HMAC with its data; keys shorter than, equal to and longer than the
// 64-byte block take different paths to the padded key.
TEST(HmacSha256, Rfc4231Cases) {
    std::string counting;  // case 4's key: 0x01 to 0x19
    for (int b = 1; b <= 0x19; b++)
        counting += static_cast<char>(b);
    const HmacCase cases[] = {
        {"case 1", bytes(0x0b, 20), "Hi There",
         "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"case 2: a key shorter than the output", "Jefe", "what do ya want for nothing?",
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {"case 3", bytes(0xaa, 20), bytes(0xdd, 50),
         "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
        {"case 4", counting, bytes(0xcd, 50),
         "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
        {"case 5: truncated", bytes(0x0c, 20), "Test With Truncation",
         "a3b6167473100ee06e0c796c2955552b"},
        {"case 6: a key longer than the block", bytes(0xaa, 131),
         "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        {"case 7: key and data longer than the block", bytes(0xaa, 131),
         "This is a test using a larger than block-size key and a larger than block-size data."
         " The key needs to be hashed before being used by the HMAC algorithm.",
         "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
        // Not in the RFC: CNG wants a key, and HMAC pads an empty one with
        // zeros like any other.
        {"an empty key", "", "",
         "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad"},
    };
    for (const HmacCase &c : cases) {
        std::string mac = toHex(hmacSha256(c.key, c.data));
        // Only the prefix as long as the expected hex is compared: case 5's 32 hex digits check
        // its first 128 bits, and every other case checks all 64 digits.
        EXPECT_EQ(mac.substr(0, std::string(c.mac).size()), c.mac) << c.name;
    }
}

TEST(Hex, RoundTrip) {
    const std::string all = [] {
        std::string every;
        for (int b = 0; b < 256; b++)
            every += static_cast<char>(b);
        return every;
    }();
    const struct {
        std::string data;
        const char *hex;
    } cases[] = {
        {"", ""},
        {std::string("\x00\x01\x7f\x80\xab\xff", 6), "00017f80abff"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(toHex(c.data.data(), c.data.size()), c.hex);
        // back starts non-empty, so the empty case passes only if fromHex replaces the output
        // rather than appending to it.
        std::string back = "untouched";
        ASSERT_TRUE(fromHex(c.hex, &back)) << c.hex;
        EXPECT_EQ(back, c.data) << c.hex;
    }
    std::string back;
    // All 256 byte values survive the round trip, so no byte is mishandled by either direction.
    ASSERT_TRUE(fromHex(toHex(all.data(), all.size()), &back));
    EXPECT_EQ(back, all);
    // Reusing back, which still holds 256 bytes, also shows that a successful parse overwrites
    // earlier contents.
    ASSERT_TRUE(fromHex("ABcdEF", &back)) << "either case reads";
    EXPECT_EQ(back, "\xab\xcd\xef");
}

TEST(Hex, RefusesWhatIsNotHex) {
    // The cases cover odd lengths, non-hex digits on either side of a pair, a prefix, surrounding
    // spaces, a separator and bytes above 0x7f.
    const char *cases[] = {"a", "abc", "0g", "g0", "0x00", "00 ", " 00", "0-", "\xff\xff"};
    for (const char *text : cases) {
        std::string out = "untouched";
        EXPECT_FALSE(fromHex(text, &out)) << '"' << text << '"';
        // A refusal must leave the output exactly as it was, with no partial result.
        EXPECT_EQ(out, "untouched") << '"' << text << '"';
    }
}

TEST(SameBytes, TellsEveryDifference) {
    const struct {
        const char *name, *a, *b;
        std::size_t size;
        bool same;
    } cases[] = {
        {"equal", "abcd", "abcd", 4, true},
        {"nothing to compare", "a", "b", 0, true},
        {"first byte", "xbcd", "abcd", 4, false},
        {"last byte", "abcx", "abcd", 4, false},
        {"one bit", "abc\x01", "abc\x00", 4, false},
    };
    // A zero size compares equal whatever the bytes, while one differing bit anywhere in the range
    // makes the result false.
    for (const auto &c : cases)
        EXPECT_EQ(sameBytes(c.a, c.b, c.size), c.same) << c.name;
}

TEST(Random, BytesAreFresh) {
    // Two 32-byte draws alike, or all zeros, are a broken source.
    Digest a{}, b{}, zero{};
    randomBytes(a.data(), a.size());
    randomBytes(b.data(), b.size());
    EXPECT_NE(a, b);
    EXPECT_NE(a, zero);
}

TEST(Random, BelowStaysInRangeAndReachesEveryValue) {
    // Bounds around where rejection matters: 2^31 + 1 rejects almost half
    // the draws, UINT32_MAX one in 2^32.
    const std::uint32_t bounds[] = {1, 2, 3, 32, 0x80000001u, 0xffffffffu};
    for (std::uint32_t bound : bounds) {
        std::set<std::uint32_t> seen;
        for (int draw = 0; draw < 1000; draw++) {
            std::uint32_t value = randomBelow(bound);
            // ASSERT stops a bound's draws at the first value out of range; bound 1 must always
            // give 0.
            ASSERT_LT(value, bound) << "bound " << bound;
            seen.insert(value);
        }
        // Every value of a small bound turns up in 1000 draws: each of 32
        // misses with odds below 2^-45.
        if (bound <= 32) {
            EXPECT_EQ(seen.size(), bound) << "bound " << bound;
        }
    }
}

}  // namespace
