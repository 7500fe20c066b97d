// What keeps Big5 text lined up on a display that shows some of its
// characters one column wide: each such character is followed by a fill,
// so that every Big5 character still takes two columns. Shared by the text
// output of both platforms.
#ifndef PLATFORM_BIG5_FILL_H
#define PLATFORM_BIG5_FILL_H

// True for the first byte of a two-byte Big5 character.
inline bool isBig5Lead(unsigned char b) { return b >= 0x81 && b <= 0xFE; }

// "─", the fill after a box-drawing glyph whose line runs on to the right.
extern const char big5Rule[3];

// True for those glyphs (lead byte << 8 | trail byte): ┌ ┬ ├ ┼ └ ┴ ─.
// Any other character shown one column wide is followed by a space.
bool big5RunsRight(unsigned code);

#endif
