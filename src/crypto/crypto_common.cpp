// What both backends share: the string forms and hex.
#include "crypto/crypto.h"

Digest sha256(const std::string &data) { return sha256(data.data(), data.size()); }

Digest hmacSha256(const std::string &key, const std::string &data) {
    return hmacSha256(key.data(), key.size(), data.data(), data.size());
}

// Each byte becomes two lowercase digits, high nibble first: 0x3c gives "3c"; an empty input gives
// an empty string.
std::string toHex(const void *data, std::size_t size) {
    static const char digits[] = "0123456789abcdef";
    const auto *bytes = static_cast<const std::uint8_t *>(data);
    std::string text;
    text.reserve(size * 2);
    for (std::size_t i = 0; i < size; i++) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

std::string toHex(const Digest &digest) { return toHex(digest.data(), digest.size()); }

// Accepts either case; any other character gives -1, which fromHex treats as failure.
int hexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// True only when word is exactly digits characters long, each one 0-9 or a-f; uppercase fails.
bool isLowerHex(const std::string &word, std::size_t digits) {
    if (word.size() != digits)
        return false;
    for (char c : word)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

// False on odd length or any non-hex character, and *bytes is then untouched, since the result is
// built in out and assigned only at the end.
bool fromHex(const std::string &text, std::string *bytes) {
    if (text.size() % 2)
        return false;
    std::string out;
    out.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        int high = hexDigitValue(text[i]), low = hexDigitValue(text[i + 1]);
        if (high < 0 || low < 0)
            return false;
        // Two digits make one byte: "4A" gives 4 * 16 + 10 = 74.
        out += static_cast<char>(high * 16 + low);
    }
    *bytes = out;
    return true;
}
