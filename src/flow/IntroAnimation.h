// The intro's timeline: moves the logo for a few seconds and raises the named
// events of the animation at their times (game time, like any animation).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ZantorGames {

struct IntroEvent {
    float time;       ///< seconds from the start of the animation
    std::string name; ///< handler raised at that time
};

struct IntroTimeline {
    float length = 2.6f; ///< seconds of logo motion
    std::vector<IntroEvent> events = {
        {1.2f, "enableLoader"}, {2.6f, "LoadSceneAfterAnimation"}, {2.9f, "EnableScene"}};
};

class IntroAnimation : public zd::Component {
public:
    IntroTimeline timeline;
    zd::Ref<zd::GameObject> logo;
    /// Handlers by event name (the scene binds them to IntroLoader).
    std::map<std::string, std::function<void()>> handlers;

    void start() override;
    void update() override;
    float elapsed() const { return _elapsed; }

private:
    float _elapsed = 0;
    size_t _next = 0;
};

} // namespace ZantorGames
