// banqi-play's own key read, beside getKey: the same nine keys with the
// same codes (ui/layout.h), letters in either case, Enter as Space, the
// program's further keys and mouse clicks (platform/mouse.h), and every
// other key handed
// back as refused rather than answered on the screen, so that the caller
// says so where it belongs.
#ifndef PLAY_KEYS_H
#define PLAY_KEYS_H

// Codes past any that _getch gives alone.
const int keyUndo = 256;     // U: take back
const int keyHint = 257;     // H: the engine's suggestion
const int keyThreats = 258;  // A: threat marks on or off
const int keyRefused = 259;  // any key the game has no use for
const int keyClick = 260;    // a left click: clickPosition says where
const int keyRedo = 261;     // R: bring back what U took back
const int keyReview = 262;   // E: a replay's review of the move shown

// Waits for one key and returns its code.
int readKey();

#endif
