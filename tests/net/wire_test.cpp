/*
 * Tests the line protocol from net/wire.h piece by piece. A LineReader cuts a byte stream into
 * lines and stops for good at the first oversized line or byte outside printable ASCII. Words
 * split on single spaces, and names are percent-encoded into one word. The handshake's hello,
 * proof and refusal lines are checked, then sealed lines that carry a sequence number and a
 * 64-hex-digit MAC bound to the key and the sender's side.
 */
#include "net/wire.h"

#include <gtest/gtest.h>

namespace {

using net::Opened;
using net::Side;

// Bytes fed one at a time still come out as whole lines, each only when its LF arrives; an empty
// line between two LFs is kept, and "part" waits in the reader until the next feed completes it.
TEST(LineReader, CutsLinesWhereverTheBytesBreak) {
    net::LineReader reader;
    std::vector<std::string> lines;
    std::string stream = "hello banqi 1 x\n1 ping 1 mac\n\npart";
    for (char c : stream)
        ASSERT_EQ(reader.feed(&c, 1, &lines), net::LineReader::Status::ok);
    EXPECT_EQ(lines, (std::vector<std::string>{"hello banqi 1 x", "1 ping 1 mac", ""}));
    reader.feed("ial\n", 4, &lines);
    EXPECT_EQ(lines.back(), "partial");
}

TEST(LineReader, RefusesLongLinesAndBytesOutOfRangeAtOnce) {
    // A line of maxLineBytes - 1 characters plus its LF is exactly at the limit and passes; one
    // character more is already oversized before any LF arrives.
    std::string longest(net::maxLineBytes - 1, 'a');
    struct Case {
        std::string bytes;
        net::LineReader::Status status;
        std::size_t lines;
    } cases[] = {
        {longest + "\n", net::LineReader::Status::ok, 1},
        {longest + "a", net::LineReader::Status::oversized, 0},  // known before any LF
        {"ok\n" + longest + "aa\nnever\n", net::LineReader::Status::oversized, 1},
        {"a\rb\n", net::LineReader::Status::badByte, 0},
        {std::string("a\0b\n", 4), net::LineReader::Status::badByte, 0},
        {"\xE7\x8E\x8B\n", net::LineReader::Status::badByte, 0},
        {"\x7F\n", net::LineReader::Status::badByte, 0},
        {"\t\n", net::LineReader::Status::badByte, 0},
    };
    for (const Case &each : cases) {
        net::LineReader reader;
        std::vector<std::string> lines;
        // Lines completed before a refused byte or length are still delivered, as "ok" in the
        // third case, but nothing after, not even the later "never".
        EXPECT_EQ(reader.feed(each.bytes.data(), each.bytes.size(), &lines), each.status);
        EXPECT_EQ(lines.size(), each.lines);
        // A fault stays: the reader takes nothing more.
        if (each.status != net::LineReader::Status::ok) {
            // The status latches: a later good line gets the same status back and adds nothing.
            EXPECT_EQ(reader.feed("x\n", 2, &lines), each.status);
            EXPECT_EQ(lines.size(), each.lines);
        }
    }
}

TEST(Words, OneSpaceBetweenNoneAround) {
    std::vector<std::string> words;
    // Words need exactly one space between them and none at either end; an empty string is refused
    // too.
    ASSERT_TRUE(net::splitWords("flip d2 - 3", &words));
    EXPECT_EQ(words, (std::vector<std::string>{"flip", "d2", "-", "3"}));
    for (const char *bad : {"", " ", "a  b", " a", "a "})
        EXPECT_FALSE(net::splitWords(bad, &words)) << '"' << bad << '"';
}

TEST(Names, PercentEncodedAsOneWordAndBack) {
    struct Case {
        const char *name, *word;
    } cases[] = {
        {"Ann", "Ann"},
        {"Mei Lin", "Mei%20Lin"},
        {"100%", "100%25"},
        {"王", "%E7%8E%8B"},
        {"a\tb\x7F", "a%09b%7F"},
    };
    for (const Case &each : cases) {
        // Space, percent and bytes outside printable ASCII become %XX with upper-case hex, so any
        // name fits in one word.
        EXPECT_EQ(net::encodeName(each.name), each.word);
        std::string name;
        ASSERT_TRUE(net::decodeName(each.word, &name)) << each.word;
        EXPECT_EQ(name, each.name);
    }
    std::string name;
    EXPECT_TRUE(net::decodeName("%e7%8e%8b", &name));  // either case of hex
    // A percent must start exactly two hex digits, raw spaces and raw high bytes are refused, and
    // some escaped sequences, such as a lone %FF, are refused after decoding.
    for (const char *bad : {"", "%", "%4", "a%2", "%G0", "%%41", "a b", "\xE7\x8E\x8B", "%FF", "%E7%8E"})
        EXPECT_FALSE(net::decodeName(bad, &name)) << bad;
}

TEST(Handshake, HelloLines) {
    std::string nonce = net::newNonce(), parsed;
    EXPECT_EQ(nonce.size(), 32u);
    EXPECT_NE(nonce, net::newNonce());
    ASSERT_EQ(net::parseHello(net::helloLine(nonce), &parsed), net::Hello::ok);
    EXPECT_EQ(parsed, nonce);
    struct Case {
        std::string line;
        net::Hello result;
    } cases[] = {
        {"hello banqi 2 " + nonce, net::Hello::otherVersion},
        {"hello banqi 2", net::Hello::otherVersion},
        {"hello banqi 1", net::Hello::malformed},
        {"hello banqi 1 " + nonce + " more", net::Hello::malformed},
        {"hello banqi 1 " + nonce.substr(2), net::Hello::malformed},
        {"hello banqi 1 0A" + nonce.substr(2), net::Hello::malformed},  // upper case
        {"hello chess 1 " + nonce, net::Hello::malformed},
        {"refuse version", net::Hello::malformed},
    };
    // Any version other than 1 is otherVersion, even without a nonce, while version 1 needs
    // exactly one 32-character nonce with no upper case.
    for (const Case &each : cases)
        EXPECT_EQ(net::parseHello(each.line, &parsed), each.result) << each.line;
}

TEST(Handshake, ProofsAndRefusals) {
    Digest proof = net::handshakeProof(Side::join, "7KQ2M9XD", "aa", "bb"), parsed;
    ASSERT_TRUE(net::parseProof(net::proofLine(proof), &parsed));
    EXPECT_EQ(parsed, proof);
    EXPECT_FALSE(net::parseProof("proof " + toHex(proof).substr(1), &parsed));
    EXPECT_FALSE(net::parseProof("proof", &parsed));
    // Each proof and the key differ: one cannot stand for another.
    EXPECT_NE(proof, net::handshakeProof(Side::host, "7KQ2M9XD", "aa", "bb"));
    EXPECT_NE(proof, net::sessionKey("7KQ2M9XD", "aa", "bb"));
    EXPECT_NE(proof, net::handshakeProof(Side::join, "7KQ2M9XE", "aa", "bb"));
    EXPECT_NE(proof, net::handshakeProof(Side::join, "7KQ2M9XD", "bb", "aa"));
    net::Refusal why;
    ASSERT_TRUE(net::parseRefuse(net::refuseLine(net::Refusal::code), &why));
    EXPECT_EQ(why, net::Refusal::code);
    ASSERT_TRUE(net::parseRefuse(net::refuseLine(net::Refusal::version), &why));
    EXPECT_EQ(why, net::Refusal::version);
    EXPECT_FALSE(net::parseRefuse("refuse", &why));
}

class Sealed : public ::testing::Test {
  protected:
    // Fixed nonces make the key the same in every test, so a line sealed in one call opens in
    // another.
    Digest key = net::sessionKey("7KQ2M9XD", std::string(32, 'a'), std::string(32, 'b'));
    std::string sealed(Side from, std::uint64_t seq, const std::string &body) {
        auto line = net::seal(key, from, seq, body);
        EXPECT_TRUE(line.has_value());
        return line.value_or("");
    }
    Opened open(Side from, std::uint64_t expected, const std::string &line) {
        // body is cleared first so a failed open can be seen to leave it empty.
        body.clear();
        return net::open(key, from, expected, line, &body);
    }
    std::string body;
};

TEST_F(Sealed, OpensInOrder) {
    std::string line = sealed(Side::host, 1, "move b1b2b3 -");
    // A sealed line is the seq, the body and the MAC, one space apart, so its first 16 characters
    // are "1 " and the body with its following space.
    EXPECT_EQ(line.substr(0, 16), "1 move b1b2b3 - ");
    EXPECT_EQ(open(Side::host, 1, line), Opened::ok);
    EXPECT_EQ(body, "move b1b2b3 -");
    EXPECT_EQ(open(Side::host, 12, sealed(Side::host, 12, "ping 3")), Opened::ok);
    EXPECT_EQ(body, "ping 3");
}

TEST_F(Sealed, CatchesTamperingReplayReorderAndReflection) {
    std::string line = sealed(Side::join, 5, "flip d2 -");
    std::string changed = line;
    changed[2] = 'g';  // "5 glip d2 - <mac>"
    struct Case {
        const char *what;
        Side from;
        std::uint64_t expected;
        std::string line;
        Opened result;
    } cases[] = {
        {"body changed", Side::join, 5, changed, Opened::badMac},
        {"seq changed", Side::join, 6, "6" + line.substr(1), Opened::badMac},
        {"replayed", Side::join, 6, line, Opened::outOfOrder},
        {"skipped ahead", Side::join, 4, line, Opened::outOfOrder},
        {"reflected to its sender", Side::host, 5, line, Opened::badMac},
        {"other key", Side::join, 5, *net::seal(net::sessionKey("7KQ2M9XE", "a", "b"), Side::join, 5, "flip d2 -"),
         Opened::badMac},
    };
    // The seq is checked before the MAC: with 6 expected, the line with seq 5 is outOfOrder, but
    // the same line relabelled 6 fails the MAC, which covers the seq and the sender's side.
    for (const Case &each : cases) {
        EXPECT_EQ(open(each.from, each.expected, each.line), each.result) << each.what;
        EXPECT_EQ(body, "") << each.what;
    }
}

TEST_F(Sealed, MalformedLines) {
    std::string mac = toHex(Digest{});
    std::string good = sealed(Side::host, 1, "bye");
    std::string upper = good;
    // Upper-casing just the last 64 characters, the MAC's hex digits, makes an otherwise good line
    // malformed.
    for (std::size_t i = good.size() - 64; i < good.size(); i++)
        upper[i] = static_cast<char>(toupper(upper[i]));
    for (const std::string &line : {
             std::string(""), std::string("bye"), "1 " + mac, "1  bye " + mac, "1 bye  " + mac, " 1 bye " + mac,
             "01 bye " + mac, "0 bye " + mac, "-1 bye " + mac, "x bye " + mac, "1 bye " + mac.substr(1),
             "99999999999999999999 bye " + mac, upper, good + " ", good + "\n", "1 by\te " + mac}) {
        // Also malformed: a missing part, doubled or outer spaces, a seq with a leading zero, of
        // zero, negative, not a number or too big for 64 bits, a short MAC, a trailing newline or
        // a tab.
        EXPECT_EQ(open(Side::host, 1, line), Opened::malformed) << line;
    }
}

TEST_F(Sealed, SealsOnlyWhatFitsOneLine) {
    // seq, a space, the body, a space, 64 hex digits and the LF.
    std::size_t room = net::maxLineBytes - 1 - 64 - 2 - 1;
    // room is the body's share of a maxLineBytes line when seq 1 takes one byte, beside two
    // spaces, 64 MAC digits and the LF; seq 10 is one byte longer, so the same body no longer
    // fits.
    std::string longest(room, 'a');
    ASSERT_TRUE(net::seal(key, Side::host, 1, longest).has_value());
    EXPECT_EQ(open(Side::host, 1, sealed(Side::host, 1, longest)), Opened::ok);
    EXPECT_FALSE(net::seal(key, Side::host, 1, longest + "a"));
    EXPECT_FALSE(net::seal(key, Side::host, 10, longest));
    // Bodies that break the word rules or hold bytes outside printable ASCII are not sealed.
    for (const char *bad : {"", "a  b", " a", "a\nb", "\xE7\x8E\x8B"})
        EXPECT_FALSE(net::seal(key, Side::host, 1, bad)) << bad;
}

}  // namespace
