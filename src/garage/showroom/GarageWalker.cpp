/*
 * Each frame adds the arrow keys to the joystick's direction, turns the sum by the camera's
 * heading and moves the character across the floor, within the hall.
 */
#include "garage/showroom/GarageWalker.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>

namespace ZantorGames {

void GarageWalker::update() {
    zd::vec2 stick{0};
    if (auto* j = joystick.get()) stick = j->direction();
    if (zd::Input::getKey(zd::Key::Left)) stick.x -= 1;
    if (zd::Input::getKey(zd::Key::Right)) stick.x += 1;
    if (zd::Input::getKey(zd::Key::Up)) stick.y += 1;
    if (zd::Input::getKey(zd::Key::Down)) stick.y -= 1;
    if (glm::length(stick) < 0.05f) return;
    // Left and Up together give (-1, 1), length 1.41, cut to about 0.71 each so diagonals are no
    // faster; smaller tilts keep their length and walk slower.
    if (glm::length(stick) > 1) stick = glm::normalize(stick);

    float heading = 0;
    if (auto* v = viewFrom.get()) heading = v->transform().eulerAngles().y;
    zd::quat turn = zd::eulerDegrees({0, heading, 0});
    zd::vec3 move = turn * zd::vec3(stick.x, 0, stick.y);
    zd::vec3 pos = transform().position() + move * speed * zd::Time::deltaTime();
    pos.x = std::clamp(pos.x, -hallHalfSize, hallHalfSize);
    pos.z = std::clamp(pos.z, -hallHalfSize, hallHalfSize);
    transform().setPosition(pos);
    // x comes first because heading 0 looks along +z: moving along +x gives 90.
    float face = glm::degrees(std::atan2(move.x, move.z));
    transform().setRotation(zd::eulerDegrees({0, face, 0}));
}

} // namespace ZantorGames
