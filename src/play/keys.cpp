#include "play/keys.h"

#include "platform/mouse.h"
#include "ui/layout.h"

namespace {

const int keyEnter = 13;  // _getch's code for Enter

}  // namespace

int readKey() {
    int c = getchOrClick();
    if (isKeyPrefix(c)) {
        // The arrows by their scan codes; the rest of that block (function
        // keys, Home and the like) does nothing here.
        int scan = getchOrClick();
        if (scan == clickScan)
            return keyClick;
        bool arrow = scan == keyUp || scan == keyDown || scan == keyLeft || scan == keyRight;
        return arrow ? scan : keyRefused;
    }
    if (c >= 'a' && c <= 'z')
        c += 'A' - 'a';
    switch (c) {
    case keySpace:
    case keyEnter:  // pressed by reflex to choose
        return keySpace;
    case keyEsc:
        return c;
    case 'S':
        return keyS;
    case 'G':
        return keyG;
    case 'T':
        return keyT;
    case 'U':
        return keyUndo;
    case 'R':
        return keyRedo;
    case 'H':
        return keyHint;
    case 'A':
        return keyThreats;
    case 'E':
        return keyReview;
    }
    return keyRefused;
}
