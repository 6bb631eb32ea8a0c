/*
 * Switches four interface objects on at a trigger entry and off at an exit, provided all four
 * references are set.
 */
#include "arena/DistanceDetector.h"

namespace ZantorGames {

void DistanceDetector::onTriggerEnter(zd::Collider&) { show(true); }
void DistanceDetector::onTriggerExit(zd::Collider&) { show(false); }

void DistanceDetector::show(bool on) {
    if (!GUI || !GUI2 || !GUI3 || !GUI4) return;
    for (auto* o : {GUI.get(), GUI2.get(), GUI3.get(), GUI4.get()}) o->setActive(on);
}

} // namespace ZantorGames
