/*
 * Draws the corner map from a picture of the world's roads painted once per map, then moved under
 * the player by changing the part of it that is shown. Each update finds the player, sets that
 * window, turns the arrow and places a dot for each tracked marker in range. Markers come from a
 * search of the scene's objects that is spread over many frames and fills one list while the other
 * is being shown. Dots are pooled: they are made when needed, reused in order and hidden when left
 * over.
 */
#include "content/game/Minimap.h"

#include "content/worlds/RoadMap.h"
#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/UiFactory.h"
#include "platform/vehicle/CarController.h"
#include "session/GameScript.h"

#include <algorithm>
#include <cmath>

namespace ZantorGames {

using zd::vec2;
using zd::vec4;

namespace {

/// Thick segment into the picture: keeps the strongest cover of each pixel.
void stroke(zd::Texture2D& tex, vec2 a, vec2 b, float half, vec4 colour) {
    // The box reaches one pixel past the half width to hold the soft edge: with `half` 2, a line
    // from (10,10) to (20,10) scans x 7 to 23 and y 7 to 13.
    const vec2 lo = glm::floor(glm::min(a, b) - half - 1.0f), hi = glm::ceil(glm::max(a, b) + half + 1.0f);
    const vec2 ab = b - a;
    // The floor avoids dividing by zero when both ends are the same point, which then paints a
    // round spot.
    const float len2 = std::max(glm::dot(ab, ab), 1e-6f);
    for (int y = std::max(0, int(lo.y)); y <= std::min(tex.height() - 1, int(hi.y)); ++y)
        for (int x = std::max(0, int(lo.x)); x <= std::min(tex.width() - 1, int(hi.x)); ++x) {
            const vec2 p(float(x) + 0.5f, float(y) + 0.5f);
            const float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
            // Full inside and fading over one pixel at the edge: with `half` 2, a distance of 1.5
            // gives 1, 2 gives 0.5 and 2.5 gives 0.
            const float cover = std::clamp(half + 0.5f - glm::length(p - (a + ab * t)), 0.0f, 1.0f);
            if (cover <= 0) continue;
            vec4 c = colour;
            c.a *= cover;
            // A solid surface at alpha 1 replaces an outline at 0.9, but its faded edge at 0.5
            // does not, so the outline shows beside it.
            if (c.a > tex.getPixel(x, y).a) tex.setPixel(x, y, c);
        }
}

// Indexed by the mark's number, so the order must match the enum: repair, contract, car.
const vec4 kMarkColours[3] = {{0.3f, 0.95f, 0.45f, 1}, {1.0f, 0.8f, 0.2f, 1}, {0.95f, 0.25f, 0.2f, 1}};

} // namespace

zd::TexturePtr Minimap::paint(const RoadMap& map, int pixels) {
    auto tex = std::make_shared<zd::Texture2D>(pixels, pixels, vec4(0));
    const float perPixel = map.size / float(pixels);
    auto at = [&](vec2 w) { return (w - map.origin) / perPixel; };
    // Outlines first, then the surfaces over them, so crossings stay joined.
    for (int pass = 0; pass < 2; ++pass)
        for (const RoadMap::Line& line : map.lines) {
            // Narrow roads are widened to stay visible. At 2 metres a pixel, a 4 metre road has a
            // half width of 1, raised to 1.6, and its outline gets 3.1.
            const float half = std::max(line.width * 0.5f / perPixel, 1.6f) + (pass == 0 ? 1.5f : 0.0f);
            const vec4 colour = pass == 0 ? vec4(0.05f, 0.06f, 0.08f, 0.9f)
                                          : (line.paved ? vec4(0.9f, 0.9f, 0.88f, 1) : vec4(0.8f, 0.66f, 0.45f, 1));
            const size_t n = line.points.size();
            // A closed line has one more segment, from its last point back to the first; the test
            // for zero keeps the unsigned subtraction from wrapping.
            const size_t segments = line.closed ? n : (n > 0 ? n - 1 : 0);
            for (size_t i = 0; i < segments; ++i)
                stroke(*tex, at(line.points[i]), at(line.points[(i + 1) % n]), half, colour);
        }
    tex->apply();
    return tex;
}

// With 420 metres across 200 units, a point 105 metres east of the centre lands 50 units to the
// right.
vec2 Minimap::toMap(vec2 world, vec2 centre) const { return (world - centre) / metres * side; }

zd::Image* Minimap::dot(size_t i) {
    while (_dots.size() <= i) {
        auto* d = zd::ui::createImage("MinimapDot", dots.get(), vec2(0.5f), vec2(0), vec2(9));
        d->sprite = zd::sprites::circle(16);
        d->raycastTarget = false;
        _dots.push_back(d);
    }
    return _dots[i];
}

void Minimap::scanSlice() {
    // A world holds tens of thousands of objects: looking through all of them at once
    // makes a frame stand out, so each frame looks through a slice and a sweep takes
    // half a second. The list shown is the last finished sweep.
    const auto& objects = zd::Engine::current().allObjects();
    if (_sweep == 0) {
        _found.clear();
        if (_found.capacity() < 64) _found.reserve(64);
    }
    // With 3000 objects a slice is 101, so a sweep ends in 30 frames. The added one keeps the
    // sweep moving when there are fewer than 30 objects.
    const size_t end = std::min(objects.size(), _sweep + objects.size() / sweepFrames + 1);
    for (; _sweep < end; ++_sweep) {
        zd::GameObject* o = objects[_sweep];
        if (!o->activeInHierarchy()) continue;
        if (o->tag() == "RepairPoint") _found.push_back({o, Mark::Repair});
        else if (o->tag() == "ContractPosition") _found.push_back({o, Mark::Contract});
        else if (o->getComponent<zd::CarController>()) _found.push_back({o, Mark::Car});
    }
    if (_sweep >= objects.size()) {
        // Swapping publishes the finished list and keeps the old one's storage for the next sweep.
        _tracked.swap(_found);
        _sweep = 0;
        // A dot for every marker now, so none is made while the map draws.
        if (!_tracked.empty()) dot(_tracked.size() - 1)->gameObject().setActive(false);
    }
}

void Minimap::update() {
    const RoadMap* map = RoadMap::current();
    auto* image = roads.get();
    if (!map || !image || map->size <= 0) return;
    // The costly painting runs only when the current map is a different object. The sprite is a
    // copy of its own, since its window is changed on every update.
    if (map != _painted) {
        _painted = map;
        _sprite = std::make_shared<zd::Sprite>(*zd::Sprite::fromTexture(paint(*map, 1024), "MinimapRoads"));
        image->sprite = _sprite;
        image->color = vec4(1);
    }
    // The player: the walking character, else the car the session drives.
    const zd::GameObject* self = nullptr;
    if (auto* game = GameScript::instance(); game && game->dynamicCharacter() && game->dynamicCharacter()->activeInHierarchy())
        self = game->dynamicCharacter();
    const zd::GameObject* car = nullptr;
    if (auto* c = GameManager::Instance().vcx_CarController.get()) car = &c->gameObject();
    if (!self) self = car;
    if (!self) return;
    const zd::vec3 p = self->transform().position();
    const vec2 centre(p.x, p.z);
    const float span = metres / map->size;
    // The window starts half a span before the player: with 420 metres of a 2100 metre world the
    // span is 0.2, and a player at 0.5 starts it at 0.4.
    _sprite->uvRect = vec4((centre - map->origin) / map->size - span * 0.5f, span, span);
    if (auto* arrow = player.get()) arrow->transform().setLocalEulerAngles({0, 0, 90 - self->transform().eulerAngles().y});

    if (zd::Engine::exists()) scanSlice();
    size_t shown = 0;
    for (const Tracked& t : _tracked) {
        // A target may have gone or been switched off since the sweep. The session's car is
        // skipped even while the player walks.
        const zd::GameObject* o = t.target.get();
        if (!o || o == car || !o->activeInHierarchy()) continue;
        const zd::vec3 w = o->transform().position();
        const vec2 at = toMap(vec2(w.x, w.z), centre);
        // Dots stop 4 units short of the edge, so at a side of 200 those beyond 96 are dropped.
        if (std::abs(at.x) > side * 0.5f - 4 || std::abs(at.y) > side * 0.5f - 4) continue;
        zd::Image* d = dot(shown++);
        d->gameObject().setActive(true);
        d->color = kMarkColours[int(t.mark)];
        zd::RectTransform::of(d->gameObject()).anchoredPosition = at;
    }
    for (size_t i = shown; i < _dots.size(); ++i) _dots[i]->gameObject().setActive(false);
}

} // namespace ZantorGames
