#include "garage/characters/TouchRegistry.h"

namespace ZantorGames {

std::map<std::string, ClickInfo, std::less<>>& TouchRegistry::touches() {
    static std::map<std::string, ClickInfo, std::less<>> t;
    return t;
}

void TouchRegistry::install() {
    auto& reg = ClickableItem::registry();
    if (reg.registerTouch) return;
    reg.registerTouch = &TouchRegistry::registerTouch;
    reg.unRegisterTouch = &TouchRegistry::unRegisterTouch;
}

void TouchRegistry::reset() {
    touches().clear();
    auto& reg = ClickableItem::registry();
    auto* fn = reg.registerTouch.target<void (*)(const std::string&, const ClickInfo&)>();
    if (fn && *fn == &TouchRegistry::registerTouch) reg = {};
}

void TouchRegistry::registerTouch(const std::string& name, const ClickInfo& info) { touches()[name] = info; }

void TouchRegistry::unRegisterTouch(const std::string& name) {
    // A one-shot button keeps its entry until polled: the press may come and go within a frame.
    auto it = touches().find(name);
    if (it != touches().end() && it->second.type != ClickInfo::Type::SingleClick) touches().erase(it);
}

bool TouchRegistry::getSingleTouchBool(const std::string& name) { return touches().erase(name) > 0; }

bool TouchRegistry::getTouchBool(const std::string& name) { return touches().count(name) > 0; }

ClickInfo* TouchRegistry::entry(const std::string& name) {
    auto it = touches().find(name);
    return it == touches().end() ? nullptr : &it->second;
}

} // namespace ZantorGames
