// The garage's registry of pressed on-screen items by name, until the driving
// input's own registry takes over: the camera orbits while "OrbitCameraSlide" is
// held and hot spots leave one-shot entries here for their pages.
#pragma once

#include <set>
#include <string>

namespace ZantorGames {

class GarageTouches {
public:
    /// Plugs this registry into the clickable items unless another one is plugged in.
    static void install();
    static void registerTouch(const std::string& name);
    static void unRegisterTouch(const std::string& name);
    /// True while the entry exists.
    static bool getTouchBool(const std::string& name);
    /// True once; the entry is removed.
    static bool consume(const std::string& name);
    static void clear();

private:
    static std::set<std::string>& entries();
};

} // namespace ZantorGames
