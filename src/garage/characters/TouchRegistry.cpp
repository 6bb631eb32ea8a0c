#include "garage/characters/TouchRegistry.h"

#include "pages/InputManager.h"

namespace ZantorGames {

void TouchRegistry::reset() { InputManager::clear(); }

void TouchRegistry::registerTouch(const std::string& name, const ClickInfo& info) {
    ClickInfo named = info;
    named.name = name;
    InputManager::registerTouch(named);
}

void TouchRegistry::unRegisterTouch(const std::string& name) { InputManager::unRegisterTouch(name); }

bool TouchRegistry::getSingleTouchBool(const std::string& name) { return InputManager::getSingleTouchBool(name); }

bool TouchRegistry::getTouchBool(const std::string& name) { return InputManager::getTouchBool(name); }

ClickInfo* TouchRegistry::entry(const std::string& name) {
    // The registry's own entries are not const; the session only hands them out read-only.
    return const_cast<ClickInfo*>(InputManager::getTouchData(name));
}

} // namespace ZantorGames
