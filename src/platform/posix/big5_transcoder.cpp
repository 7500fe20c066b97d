/*
 * Converts Big5 text to the terminal's own encoding through iconv, padding each character the
 * terminal shows one column wide so that every Big5 character still takes two columns. Each
 * character's converted form is worked out once by glyph and cached by its code. convert takes
 * text in chunks, and a lead byte that ends one chunk is held until the next call supplies its
 * trail byte. Widths come from mbrtowc and wcwidth, so they follow the C library's current locale.
 */
#include "big5_transcoder.h"

#include <cctype>
#include <cstring>
#include <cwchar>

#include <uniwidth.h>

#include "platform/big5_fill.h"

// The name is upper-cased with '-' and '_' dropped, so "big5-hkscs" matches the BIG5 prefix and
// "cp950" matches exactly.
bool isBig5Codeset(const char *codeset) {
    std::string name;
    for (const char *p = codeset; *p; ++p)
        if (*p != '-' && *p != '_')
            name += (char)std::toupper((unsigned char)*p);
    return name.compare(0, 4, "BIG5") == 0 || name == "CP950";
}

Big5Transcoder::Big5Transcoder(const char *codeset, bool ambiguousWide)
    : cd_(iconv_open(codeset, "CP950")), ambiguousWide_(ambiguousWide) {
    // The fill must add exactly one column, so a failed conversion or a rule shown at another
    // width falls back to a space.
    if (ok())
        rightFill_ = translate(big5Rule, 2);
    if (rightFill_.empty() || columns(rightFill_) != 1)
        rightFill_ = " ";
}

Big5Transcoder::~Big5Transcoder() {
    if (ok())
        iconv_close(cd_);
}

std::string Big5Transcoder::translate(const char *big5, std::size_t len) {
    char buffer[16];
    char *in = const_cast<char *>(big5);
    char *outp = buffer;
    std::size_t inLeft = len, outLeft = sizeof buffer;
    // Clears any shift state an earlier character left in the converter.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd_, &in, &inLeft, &outp, &outLeft) == (std::size_t)-1)
        return std::string();
    iconv(cd_, nullptr, nullptr, &outp, &outLeft);  // any closing shift
    return std::string(buffer, (std::size_t)(outp - buffer));
}

int Big5Transcoder::columns(const std::string &encoded) const {
    std::mbstate_t state{};
    int total = 0;
    const char *p = encoded.data();
    std::size_t left = encoded.size();
    while (left > 0) {
        wchar_t wc;
        std::size_t n = std::mbrtowc(&wc, p, left, &state);
        // n of 0 is a NUL, and (size_t)-1 or -2 (invalid or incomplete) exceed left.
        if (n == 0 || n > left)
            return -1;
        int w = wcwidth(wc);
        if (w < 0)
            return -1;
        // In a CJK encoding libunistring counts the ambiguous characters
        // two columns, and only those.
        if (w == 1 && ambiguousWide_ && uc_width((ucs4_t)wc, "BIG5") == 2)
            w = 2;
        total += w;
        p += n;
        left -= n;
    }
    return total;
}

const std::string &Big5Transcoder::glyph(unsigned char lead, unsigned char trail) {
    // For example, lead 0xA2 with trail 0x77 gives 0xA277.
    unsigned code = (unsigned)lead << 8 | trail;
    auto found = cache_.find(code);
    if (found != cache_.end())
        return found->second;

    const char pair[2] = {(char)lead, (char)trail};
    std::string shown = translate(pair, 2);
    int width = shown.empty() ? -1 : columns(shown);
    if (width < 0) {
        shown = "?";  // no such character in the terminal's encoding
        width = 1;
    }
    if (width == 1)
        shown += big5RunsRight(code) ? rightFill_ : std::string(" ");
    return cache_.emplace(code, std::move(shown)).first->second;
}

void Big5Transcoder::convert(const char *text, std::size_t len, std::string &out) {
    std::size_t i = 0;
    // A lead byte held from the previous call pairs with this call's first byte; an empty chunk
    // leaves it held.
    if (pendingLead_ >= 0 && len > 0) {
        out += glyph((unsigned char)pendingLead_, (unsigned char)text[0]);
        pendingLead_ = -1;
        i = 1;
    }
    while (i < len) {
        unsigned char b = (unsigned char)text[i];
        if (!isBig5Lead(b)) {
            out += (char)b;
            i++;
        } else if (i + 1 < len) {
            out += glyph(b, (unsigned char)text[i + 1]);
            i += 2;
        } else {
            // Nothing is written for a lead byte that ends the chunk until its trail byte arrives.
            pendingLead_ = b;
            i++;
        }
    }
}
