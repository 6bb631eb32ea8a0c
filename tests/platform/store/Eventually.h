// Waits for the store's background thread, not timing it: the deadline only keeps a
// broken build from hanging.
#pragma once

#include <chrono>
#include <thread>

namespace zd::test {

template <typename Pred> bool eventually(Pred&& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

} // namespace zd::test
