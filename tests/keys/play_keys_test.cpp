// banqi-play's key read over scripted codes: getKey's nine keys with
// their codes, letters in either case, Enter as Space, the program's own
// keys, and every other key handed back as refused, each read whole.
#include "play/keys.h"

#include <gtest/gtest.h>

#include <vector>

#include "scripted_getch.h"
#include "ui/layout.h"

namespace {

TEST(PlayKeys, EachKeyReadsAsItsCode) {
    struct Case {
        const char *name;
        std::vector<int> codes;
        int key;
    } cases[] = {
        {"Space", {32}, keySpace},
        {"Esc", {27}, keyEsc},
        {"S", {'S'}, keyS},
        {"s", {'s'}, keyS},
        {"G", {'G'}, keyG},
        {"g", {'g'}, keyG},
        {"T", {'T'}, keyT},
        {"t", {'t'}, keyT},
        {"U", {'U'}, keyUndo},
        {"u", {'u'}, keyUndo},
        {"R", {'R'}, keyRedo},
        {"r", {'r'}, keyRedo},
        // H is 72 like the up arrow's scan code: without a prefix it is H.
        {"H", {'H'}, keyHint},
        {"h", {'h'}, keyHint},
        {"A", {'A'}, keyThreats},
        {"a", {'a'}, keyThreats},
        {"up", {224, 72}, keyUp},
        {"down after 0", {0, 80}, keyDown},
        {"left", {224, 75}, keyLeft},
        {"right", {224, 77}, keyRight},
        {"x", {'x'}, keyRefused},
        {"5", {'5'}, keyRefused},
        {"Enter, as Space", {13}, keySpace},
        {"M, the right arrow's scan code alone", {'M'}, keyRefused},
        {"F1", {0, 59}, keyRefused},
        {"Delete: 224 83, and 83 is S", {224, 83}, keyRefused},
        {"a left click", {0, 254}, keyClick},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        scriptKeys(c.codes);
        EXPECT_EQ(readKey(), c.key);
        EXPECT_EQ(scriptedReads(), (int)c.codes.size());
    }
}

}  // namespace
