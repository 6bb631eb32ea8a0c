/*
 * Exercises two callback holders that hand out a Registration for each callback added. A Hook has
 * one reply per call, taken from the newest live answer or else from its fallback, while an Event
 * calls its subscribers in turn. Resetting or destroying a Registration removes its callback, so
 * its scope decides how long the callback counts.
 */
#include "platform/core/Hook.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace zd {
namespace {

TEST(Hook, TheNewestLiveAnswerRepliesAndEachRegistrationRemovesOnlyItsOwn) {
    Hook<std::string(int)> hook([](int n) { return "fallback " + std::to_string(n); });
    EXPECT_EQ(hook(1), "fallback 1");
    EXPECT_FALSE(hook.answered());
    {
        Registration garage = hook.answer([](int) { return std::string("garage"); });
        Registration session = hook.answer([](int) { return std::string("session"); });
        EXPECT_EQ(hook(2), "session");
        garage.reset(); // an older answer going does not touch the newer one
        EXPECT_EQ(hook(3), "session");
        garage.reset();
        EXPECT_EQ(hook(4), "session");
        // The move carries the answer over: session becomes empty, and its destruction no longer
        // removes anything.
        Registration moved = std::move(session);
        EXPECT_FALSE(session.active());
        EXPECT_EQ(hook(5), "session");
    }
    EXPECT_EQ(hook(6), "fallback 6");
}

TEST(Hook, DroppingTheNewestAnswerUncoversTheOneBeforeIt) {
    Hook<int()> hook([] { return -1; });
    Registration first = hook.answer([] { return 1; });
    {
        Registration second = hook.answer([] { return 2; });
        EXPECT_EQ(hook(), 2);
    }
    EXPECT_EQ(hook(), 1);
}

TEST(Hook, ARegistrationMayOutliveItsHookAndAnAnswerMayDropItself) {
    Registration late;
    {
        auto hook = std::make_unique<Hook<void()>>([] {});
        late = hook->answer([] {});
    }
    late.reset(); // the hook is gone: nothing to undo, no crash

    Hook<int()> hook([] { return 0; });
    // Declared before the answer exists so that the lambda can capture it by reference and drop it
    // from inside its own call. That call still returns 7; the next one reaches the fallback.
    Registration self;
    self = hook.answer([&self] {
        self.reset();
        return 7;
    });
    EXPECT_EQ(hook(), 7);
    EXPECT_EQ(hook(), 0);
}

TEST(Event, SubscribersRunInOrderAndMayComeAndGoWhileItIsRaised) {
    Event<int> event;
    std::vector<std::string> calls;
    Registration late;
    Registration a = event.subscribe([&](int n) {
        calls.push_back("a" + std::to_string(n));
        // A subscriber added during a raise waits for the next one, so "late1" never appears.
        late = event.subscribe([&](int m) { calls.push_back("late" + std::to_string(m)); });
    });
    Registration b = event.subscribe([&](int n) {
        calls.push_back("b" + std::to_string(n));
        // Removing a here does not disturb the running raise; on the second raise the call finds
        // it already empty.
        a.reset();
    });
    event.raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1"}));
    calls.clear();
    event.raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"b2", "late2"}));
    EXPECT_EQ(event.subscribers(), 2u);
}

} // namespace
} // namespace zd
