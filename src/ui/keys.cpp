// The key reader: waits for one of the nine keys the instructions name.
#include "ui/screen.h"

#include "platform/getch.h"
#include "platform/textout.h"
#include "ui/layout.h"

int getKey() {
    for (;;) {
        int c = _getch();
        if (c == keySpace || c == keyEsc || c == keyS || c == keyG || c == keyT)
            return c;
        if (isKeyPrefix(c)) {
            // Any prefix: the scan code that follows is an arrow or the
            // whole key is refused, both codes taken.
            c = _getch();
            if (c == keyUp || c == keyDown || c == keyLeft || c == keyRight)
                return c;
        }
        textPut("Invalid key!");
    }
}
