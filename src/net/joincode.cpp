/*
 * Makes, shows and reads the join code. Five random bytes are packed into 40 bits and written as
 * eight characters of five bits each, high bits first. Parsing trims spaces, drops the middle
 * dash, maps each typed character onto the alphabet and rebuilds the canonical text.
 */
#include "net/joincode.h"

#include "crypto/crypto.h"

namespace net {

namespace {

const char alphabet[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
const std::size_t codeLength = 8;

// A typed character's digit in the alphabet, or -1.
int digitOf(char c) {
    if (c >= 'a' && c <= 'z')
        c = static_cast<char>(c - 'a' + 'A');
    // Characters a player might type for a look-alike digit are folded into that digit before the
    // lookup.
    if (c == 'I' || c == 'L')
        c = '1';
    else if (c == 'O')
        c = '0';
    for (int i = 0; alphabet[i]; i++)
        if (alphabet[i] == c)
            return i;
    return -1;
}

}  // namespace

std::string joinCodeFromBytes(const std::uint8_t bytes[5]) {
    std::uint64_t bits = 0;
    for (int i = 0; i < 5; i++)
        bits = bits << 8 | bytes[i];
    std::string code(codeLength, '0');
    for (std::size_t i = 0; i < codeLength; i++)
        code[i] = alphabet[(bits >> (5 * (codeLength - 1 - i))) & 31];
    return code;
}

std::string newJoinCode() {
    std::uint8_t bytes[5];
    randomBytes(bytes, sizeof bytes);
    return joinCodeFromBytes(bytes);
}

std::string showJoinCode(const std::string &code) {
    return code.substr(0, codeLength / 2) + "-" + code.substr(codeLength / 2);
}

bool parseJoinCode(const std::string &typed, std::string *code) {
    std::size_t begin = typed.find_first_not_of(' ');
    std::size_t end = typed.find_last_not_of(' ');
    if (begin == std::string::npos)
        return false;
    std::string text = typed.substr(begin, end + 1 - begin);
    if (text.size() == codeLength + 1 && text[codeLength / 2] == '-')
        text.erase(codeLength / 2, 1);
    if (text.size() != codeLength)
        return false;
    std::string canonical;
    for (char c : text) {
        int digit = digitOf(c);
        if (digit < 0)
            return false;
        canonical += alphabet[digit];
    }
    *code = canonical;
    return true;
}

}  // namespace net
