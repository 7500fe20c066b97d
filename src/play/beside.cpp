#include "play/beside.h"

#include <chrono>
#include <future>

#include "platform/textout.h"
#include "platform/window_size.h"

namespace {

// How often the screen and the keys are looked after while the work
// runs: a redraw or an answer within this of a resize or a key looks
// immediate.
const std::chrono::milliseconds lookAfterEvery(15);

}  // namespace

void runBeside(const std::function<void()> &work, const std::function<void()> &meanwhile) {
    std::future<void> done = std::async(std::launch::async, work);
    while (done.wait_for(lookAfterEvery) != std::future_status::ready) {
        redrawIfResized();
        textFlush();
        if (meanwhile)
            meanwhile();
    }
    done.get();
    redrawIfResized();
}
