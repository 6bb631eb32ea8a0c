/*
 * Turns a held pointer into movement per frame: a press records the pointer's id and position, and
 * each update while held publishes the step since the last position in touchDist.
 */
#include "garage/characters/TouchFixed.h"

#include "platform/input/Input.h"
#include "platform/ui/PointerEventData.h"

namespace ZantorGames {

zd::vec2 pointerPosition(int pointerId) {
    if (pointerId >= 0 && pointerId < zd::Input::touchCount()) return zd::Input::getTouch(pointerId).position;
    return zd::Input::mousePosition();
}

void TouchFixed::onPointerDown(zd::PointerEventData& e) {
    Pressed = true;
    PointerId = e.pointerId;
    PointerOld = e.position;
}

void TouchFixed::onPointerUp(zd::PointerEventData&) { Pressed = false; }

void TouchFixed::update() {
    if (!Pressed) {
        touchDist = zd::vec2(0);
        return;
    }
    zd::vec2 p = pointerPosition(PointerId);
    touchDist = p - PointerOld;
    // Without this the distance would be measured from the press, not from the last frame.
    PointerOld = p;
}

void TouchFixed::onDisable() {
    Pressed = false;
    touchDist = zd::vec2(0);
}

} // namespace ZantorGames
