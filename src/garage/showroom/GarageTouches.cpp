/*
 * Keeps the names of pressed items in one static set, which the callbacks plugged in by install
 * fill and empty, and which pollers query or consume.
 */
#include "garage/showroom/GarageTouches.h"

#include "ui/ClickableItem.h"

namespace ZantorGames {

std::set<std::string>& GarageTouches::entries() {
    static std::set<std::string> names;
    return names;
}

void GarageTouches::install() {
    auto& r = ClickableItem::registry();
    // Only the press callback is tested, so whichever registry plugged in first stays and a
    // repeated call changes nothing.
    if (r.registerTouch) return;
    r.registerTouch = [](const std::string& name, const ClickInfo&) { registerTouch(name); };
    r.unRegisterTouch = [](const std::string& name) { unRegisterTouch(name); };
}

void GarageTouches::registerTouch(const std::string& name) { entries().insert(name); }
void GarageTouches::unRegisterTouch(const std::string& name) { entries().erase(name); }
bool GarageTouches::getTouchBool(const std::string& name) { return entries().count(name) > 0; }
bool GarageTouches::consume(const std::string& name) { return entries().erase(name) > 0; }
void GarageTouches::clear() { entries().clear(); }

} // namespace ZantorGames
