/*
 * Turns the joystick's press and release into calls on two static handler lists, shared by every
 * instance and called in list order.
 */
#include "garage/showroom/JoysticPlayer.h"

namespace ZantorGames {

JoysticPlayer::Delegate JoysticPlayer::onPointerDownDelegate;
JoysticPlayer::Delegate JoysticPlayer::onPointerUpDelegate;

void JoysticPlayer::raise(const Delegate& delegate) {
    auto copy = delegate; // a handler may clear the list
    for (auto& fn : copy)
        if (fn) fn();
}

void JoysticPlayer::onPointerDown(zd::PointerEventData&) { raise(onPointerDownDelegate); }
void JoysticPlayer::onPointerUp(zd::PointerEventData&) { raise(onPointerUpDelegate); }

} // namespace ZantorGames
