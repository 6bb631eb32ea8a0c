/*
 * Stores presses in one static map keyed by item name, so a press can be polled while held or
 * taken out once.
 */
#include "pages/InputManager.h"

namespace ZantorGames {

std::map<std::string, ClickInfo>& InputManager::touches() {
    static std::map<std::string, ClickInfo> map;
    return map;
}

void InputManager::registerTouch(const std::string& name) {
    if (name.empty()) return;
    ClickInfo info;
    info.name = name;
    registerTouch(info);
}

void InputManager::registerTouch(const ClickInfo& info) {
    if (info.name.empty()) return;
    // A second press under the same name replaces the first, so one release removes it.
    touches()[info.name] = info;
}

bool InputManager::unRegisterTouch(const std::string& gameObjectName) { return touches().erase(gameObjectName) > 0; }

bool InputManager::getTouchBool(const std::string& name) { return touches().count(name) > 0; }

const ClickInfo* InputManager::getTouchData(const std::string& name) {
    auto it = touches().find(name);
    // The pointer stays valid only until that entry is erased or the map is cleared.
    return it == touches().end() ? nullptr : &it->second;
}

bool InputManager::getSingleTouchBool(const std::string& name) {
    if (name.empty()) return false;
    return unRegisterTouch(name);
}

void InputManager::clear() {
    touches().clear();
    handBrake = 0;
    frontLights = false;
}

void InputManager::start() { frontLights = false; }

} // namespace ZantorGames
