/*
 * Lays out a canvas and turns its controls into overlay quads. graphics() does the shared work for
 * drawing and hit tests: it fits the root to the screen, arranges the layout groups, then walks
 * the hierarchy, carrying clip, alpha and hit state down each branch. buildOverlay() lets each
 * listed graphic add its quads, then turns, clips and fades just those. Since graphics() refills
 * the same vector on each call, a list from an earlier call must not be kept.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/GameObject.h"
#include "platform/render/ComponentList.h"
#include "platform/render/Screen.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/VerticalLayoutGroup.h"

#include <cmath>

namespace zd {
namespace {

UiRect intersect(const UiRect& a, const UiRect& b) {
    vec2 lo = glm::max(a.min, b.min), hi = glm::min(a.max(), b.max());
    // Rectangles that do not meet give size 0, not a negative one: 0..10 against 20..25 has lo 20
    // and hi 10, so the size is clamped from -10 to 0.
    return {lo, glm::max(hi - lo, vec2(0))};
}

// The state is passed by value, so what a mask or group changes reaches this object and its
// children but not its siblings. Parents are listed before their children and so lie beneath them.
void collect(GameObject& obj, CanvasGraphic state, std::vector<CanvasGraphic>& out) {
    if (!obj.activeInHierarchy()) return;
    if (obj.getComponent<RectMask>())
        if (auto* rt = obj.getComponent<RectTransform>()) state.clip = intersect(state.clip, rt->screenRect());
    if (auto* g = obj.getComponent<CanvasGroup>(); g && g->enabled()) {
        state.alpha *= g->alpha;
        state.hittable = state.hittable && g->blocksRaycasts;
    }
    for (auto& c : obj.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled()) {
            state.graphic = g;
            out.push_back(state);
        }
    for (Transform* child : obj.transform().children()) collect(child->gameObject(), state, out);
}

} // namespace

Canvas::~Canvas() {
    // Repeats the removal in onDisable() so that neither list can keep a pointer to a destroyed
    // canvas.
    ComponentList<Canvas>::remove(this);
    OverlayRegistry::remove(this);
}

void Canvas::awake() { RectTransform::of(gameObject()); }

void Canvas::onEnable() {
    ComponentList<Canvas>::add(this);
    OverlayRegistry::add(this);
}

void Canvas::onDisable() {
    ComponentList<Canvas>::remove(this);
    OverlayRegistry::remove(this);
}

const std::vector<Canvas*>& Canvas::all() { return ComponentList<Canvas>::items(); }

float Canvas::scaleFactor() const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return constantScaleFactor;
    vec2 s = Screen::size();
    // Blend in log space so a screen twice as wide and half as tall averages to 1.
    float lw = std::log2(s.x / referenceResolution.x), lh = std::log2(s.y / referenceResolution.y);
    // For a 1280x720 reference, a 2560x720 screen has logs 1 and 0; a match of 0.5 blends them to
    // 0.5, a scale of about 1.41.
    return std::exp2(glm::mix(lw, lh, glm::clamp(matchWidthOrHeight, 0.0f, 1.0f)));
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().getComponent<Canvas>()) return false;
    return true;
}

void Canvas::layoutRoot() {
    float s = scaleFactor();
    vec2 screen = Screen::size();
    RectTransform& rt = RectTransform::of(gameObject());
    rt.anchorMin = rt.anchorMax = vec2(0);
    rt.pivot = vec2(0.5f);
    rt.anchoredPosition = vec2(0);
    // The size is in canvas units and the local scale brings it back to pixels: a 2560x1440 screen
    // at scale 2 gets a 1280x720 rectangle. With the pivot in the middle, the position is the
    // screen's centre.
    rt.sizeDelta = screen / s;
    transform().setPosition(vec3(screen * 0.5f, 0));
    transform().setLocalScale(vec3(s, s, 1));
}

const std::vector<CanvasGraphic>& Canvas::graphics() {
    _graphics.clear();
    // A nested canvas lists nothing itself, because the walk from its root already collects its
    // controls.
    if (!isRootCanvas()) return _graphics;
    layoutRoot();
    _layoutGroups.clear();
    gameObject().visit([this](const GameObject& o) {
        if (!o.activeInHierarchy()) return true;
        for (auto& c : o.components())
            if (auto* group = dynamic_cast<VerticalLayoutGroup*>(c.get())) _layoutGroups.push_back(group);
        return true;
    });
    // Groups must be arranged after the root has its size and before collect() reads the masks'
    // screen rectangles.
    for (auto* group : _layoutGroups)
        if (group->enabled()) group->arrange();
    // The starting clip spans -1e9 to 1e9 on both axes, in effect no clip until a mask narrows it.
    collect(gameObject(), {nullptr, {vec2(-1e9f), vec2(2e9f)}}, _graphics);
    return _graphics;
}

namespace {

/// Turn (radians) about the screen's normal of a rotation.
float screenTurn(quat q) {
    // Returns an exact 0 for a rotation that is nearly none, so turnQuads() can leave those quads
    // as plain rectangles.
    if (std::abs(q.x) < 1e-6f && std::abs(q.y) < 1e-6f && std::abs(q.z) < 1e-6f) return 0;
    vec3 x = q * axis::right;
    return std::atan2(x.y, x.x);
}

/// Layout already places a turned control's children where the turn takes them (a rect's
/// pivot is its transform's world position); the quads themselves are turned here, about
/// the graphic's own pivot, by its whole turn (a steering wheel, a rev needle).
void turnQuads(QuadList& out, size_t first, const Transform& t) {
    float a = screenTurn(t.rotation());
    if (a == 0) return;
    vec2 pivot = vec2(t.position());
    float c = std::cos(a), s = std::sin(a);
    // A quarter turn about pivot (100, 100) takes (110, 100) to (100, 110).
    auto turn = [&](vec2 p) {
        vec2 d = p - pivot;
        return pivot + vec2(d.x * c - d.y * s, d.x * s + d.y * c);
    };
    for (size_t i = first; i < out.quads.size(); ++i) {
        OverlayQuad& q = out.quads[i];
        // A plain rectangle cannot hold a turn, so it is first spelled out as four corners, with
        // the UVs in the same order to keep the texture in place. Quads that are already freeform
        // keep their own corners.
        if (!q.freeform) {
            q.corners[0] = q.min;
            q.corners[1] = vec2(q.max.x, q.min.y);
            q.corners[2] = q.max;
            q.corners[3] = vec2(q.min.x, q.max.y);
            q.cornerUvs[0] = q.uvMin;
            q.cornerUvs[1] = vec2(q.uvMax.x, q.uvMin.y);
            q.cornerUvs[2] = q.uvMax;
            q.cornerUvs[3] = vec2(q.uvMin.x, q.uvMax.y);
            q.freeform = true;
        }
        for (vec2& p : q.corners) p = turn(p);
    }
}

} // namespace

void Canvas::buildOverlay(QuadList& out, vec2) {
    float scale = scaleFactor();
    for (const CanvasGraphic& cg : graphics()) {
        // Marks where this graphic's quads begin, so the turn, clip and fade below leave earlier
        // graphics alone.
        size_t first = out.quads.size();
        if (cg.alpha <= 0) continue;
        cg.graphic->populate(out, scale);
        turnQuads(out, first, cg.graphic->transform());
        for (size_t i = first; i < out.quads.size(); ++i) {
            // The clip is set after the turn and stays upright, even for a turned graphic.
            out.quads[i].clip = vec4(cg.clip.min, cg.clip.size);
            out.quads[i].color.a *= cg.alpha;
        }
    }
}

} // namespace zd
