// The registry of pressed on-screen items by object name, shared by every scene:
// menu items register on press and leave on release, and game code asks whether
// an item is held or takes a press out once. Also the brake and lights flags.
#pragma once

#include "platform/core/Component.h"
#include "pages/ClickableItem.h"

#include <map>
#include <string>

namespace ZantorGames {

class InputManager : public zd::Component {
public:
    static inline float handBrake = 0;
    static inline bool frontLights = false;

    static void registerTouch(const std::string& name);
    static void registerTouch(const ClickInfo& info);
    static bool unRegisterTouch(const std::string& gameObjectName);
    static bool getTouchBool(const std::string& name);
    /// The entry, or null; the entry stays.
    static const ClickInfo* getTouchData(const std::string& name);
    /// Takes the press out: true once per press, however long it is held.
    static bool getSingleTouchBool(const std::string& name);
    /// Makes the menu items report to this registry.
    /// Forgets every press (a new engine, tests).
    static void clear();

    void start() override;

private:
    static std::map<std::string, ClickInfo>& touches();
};

} // namespace ZantorGames
