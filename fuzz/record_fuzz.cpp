// libFuzzer target over the game-record reader: whatever the bytes, it
// must not crash or hang, and a record it accepts must read back from its
// own writing as the same game.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "record/record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    std::string text(reinterpret_cast<const char *>(data), size);
    Record record;
    RecordError error;
    if (!readRecord(text, &record, &error)) {
        if (error.line < 1 || error.what.empty())
            std::abort();
        return 0;
    }
    std::string written = recordText(record);
    Record again;
    if (!readRecord(written, &again, &error) || recordText(again) != written)
        std::abort();
    return 0;
}
