/*
 * Keeps a ring of spaced positions, fed on each fixed step, and searches it by nearness or by
 * distance back from its newest end.
 */
#include "pursuit/PursuitTrail.h"

#include "platform/core/Transform.h"

namespace ZantorGames {

void PursuitTrail::awake() { _instance = this; }

void PursuitTrail::onDestroy() {
    if (_instance == this) _instance = nullptr;
}

void PursuitTrail::fixedUpdate() { record(transform().position()); }

void PursuitTrail::record(zd::vec3 position) {
    if (_count > 0 && glm::length(position - at(_count - 1)) < spacing) return;
    if (_count < capacity) {
        _points[size_t((_first + _count) % capacity)] = position;
        ++_count;
    } else {
        // A full ring overwrites its oldest slot: with _first at 5, slot 5 takes the new point and
        // _first becomes 6, so at(95) reads slot 5.
        _points[size_t(_first)] = position;
        _first = (_first + 1) % capacity;
    }
}

int PursuitTrail::nearest(zd::vec3 from) const {
    int best = -1;
    float bestD2 = 0;
    for (int i = 0; i < _count; ++i) {
        const zd::vec3 d = at(i) - from;
        const float d2 = glm::dot(d, d);
        if (best < 0 || d2 < bestD2) {
            best = i;
            bestD2 = d2;
        }
    }
    return best;
}

bool PursuitTrail::behind(float distance, zd::vec3& out) const {
    float walked = 0;
    for (int i = _count - 1; i > 0; --i) {
        // With points 8 m apart, a distance of 20 stops at 24, three points back.
        walked += glm::length(at(i) - at(i - 1));
        if (walked >= distance) {
            out = at(i - 1);
            return true;
        }
    }
    return false;
}

} // namespace ZantorGames
