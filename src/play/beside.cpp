#include "play/beside.h"

#include <chrono>
#include <future>

#include "platform/textout.h"
#include "platform/window_size.h"

namespace {

// How often the screen is looked after while the work runs: a redraw
// within this of a resize looks immediate.
const std::chrono::milliseconds lookAfterEvery(15);

}  // namespace

void runBeside(const std::function<void()> &work) {
    std::future<void> done = std::async(std::launch::async, work);
    while (done.wait_for(lookAfterEvery) != std::future_status::ready) {
        redrawIfResized();
        textFlush();
    }
    done.get();
    redrawIfResized();
}
