/*
 * Holds the Big5 bytes of the rule fill and which box-drawing glyphs run right.
 */
#include "platform/big5_fill.h"

const char big5Rule[3] = "\xA2\x77";

bool big5RunsRight(unsigned code) {
    switch (code) {
    case 0xA27A: case 0xA273: case 0xA275: case 0xA271:
    case 0xA27C: case 0xA272: case 0xA277:
        return true;
    default:
        return false;
    }
}
