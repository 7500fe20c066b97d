// Work run beside the screen leaves the program's own thread free to
// redraw after a resize while the work is still going.
#include "play/beside.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "platform/window_size.h"

namespace {

std::atomic<bool> redrawn{false};

void redraw() { redrawn = true; }

TEST(Beside, AResizeDuringTheWorkIsDrawnBeforeItEnds) {
    onWindowResize(redraw);
    bool drawnWhileWorking = false;
    runBeside([&] {
        std::raise(SIGWINCH);  // the window is resized while the work goes on
        // Done only once the screen is drawn again; the bound is there so
        // that a program that cannot redraw meanwhile fails, not hangs.
        auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!redrawn && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        drawnWhileWorking = redrawn;
    });
    onWindowResize(nullptr);
    EXPECT_TRUE(drawnWhileWorking);
}

}  // namespace
