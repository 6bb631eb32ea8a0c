/*
 * Plays the intro from one clock: elapsed game time sets the logo's pose and releases the
 * timeline's events in order.
 */
#include "flow/IntroAnimation.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <cmath>

namespace ZantorGames {

void IntroAnimation::start() {
    // update() walks the events with a single index, so they must ascend by time; events at equal
    // times keep their listed order.
    std::stable_sort(timeline.events.begin(), timeline.events.end(),
                     [](const IntroEvent& a, const IntroEvent& b) { return a.time < b.time; });
}

void IntroAnimation::update() {
    _elapsed += zd::Time::deltaTime();
    if (auto* l = logo.get()) {
        // Ease out: the logo grows in, settles, and swings a little while it settles.
        float t = std::clamp(_elapsed / std::max(timeline.length, 0.01f), 0.0f, 1.0f);
        // Halfway, t = 0.5 gives ease 1 - 0.125 = 0.875 and a scale of 0.95.
        float ease = 1 - (1 - t) * (1 - t) * (1 - t);
        float scale = 0.6f + 0.4f * ease;
        l->transform().setLocalScale(zd::vec3(scale));
        l->transform().setLocalEulerAngles(zd::vec3(0, 0, 8.0f * (1 - ease) * std::sin(t * 12.0f)));
    }
    // A long frame can pass several event times, and each event still fires once.
    while (_next < timeline.events.size() && timeline.events[_next].time <= _elapsed + 1e-6f) {
        const auto& e = timeline.events[_next++];
        auto it = handlers.find(e.name);
        if (it != handlers.end() && it->second)
            it->second();
        else
            zd::log::warning("Intro animation: no handler for \"{}\"", e.name);
    }
}

} // namespace ZantorGames
