/*
 * Turns touches and scripted presses into handler calls on UI objects. A press finds the topmost
 * graphic under the point and climbs from it to pick the objects that take the press and the drag;
 * these stay fixed for that pointer while moves and the release are sent to them. State is kept
 * per pointer id in _pointers, from pointerDown() to pointerUp(), and moves or releases of an
 * unknown id are ignored. Scripted calls look a control up by name, then use the same three
 * pointer methods with their own id.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/ComponentList.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

#include <algorithm>

namespace zd {
namespace {

template <typename H> H* handlerOn(GameObject& obj) {
    for (auto& c : obj.components())
        if (auto* h = dynamic_cast<H*>(c.get()); h && c->isActiveAndEnabled()) return h;
    return nullptr;
}

/// The first object from `obj` upwards with an enabled handler of type H.
template <typename H> GameObject* handlerObject(GameObject* obj) {
    for (Transform* t = obj ? &obj->transform() : nullptr; t; t = t->parent())
        if (t->gameObject().activeInHierarchy() && handlerOn<H>(t->gameObject())) return &t->gameObject();
    return nullptr;
}

/// Calls every enabled handler of type H on `obj`.
template <typename H, typename F> void send(GameObject* obj, F&& call) {
    if (!obj || !obj->activeInHierarchy()) return;
    // Handlers are gathered before any is called, so one that adds a component does not disturb
    // the loop over the component list.
    std::vector<H*> hs;
    for (auto& c : obj->components())
        if (auto* h = dynamic_cast<H*>(c.get()); h && c->isActiveAndEnabled()) hs.push_back(h);
    for (H* h : hs) call(*h);
}

std::vector<Canvas*> canvasesTopFirst() {
    // This is a copy, so sorting leaves the shared canvas list in its own order; canvases with
    // equal sortingOrder keep that list's order.
    auto cs = Canvas::all();
    std::stable_sort(cs.begin(), cs.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder > b->sortingOrder; });
    return cs;
}

} // namespace

EventSystem::~EventSystem() { ComponentList<EventSystem>::remove(this); }
void EventSystem::onEnable() { ComponentList<EventSystem>::add(this); }
void EventSystem::onDisable() {
    ComponentList<EventSystem>::remove(this);
    // Held pointers are dropped without an up or end-drag call, and their later moves and releases
    // are ignored.
    _pointers.clear();
}

EventSystem* EventSystem::current() {
    auto& all = ComponentList<EventSystem>::items();
    return all.empty() ? nullptr : all.back();
}

void EventSystem::setSelectedGameObject(GameObject* obj) {
    GameObject* old = _selected.get();
    if (old == obj) return;
    // Changed before onDeselect() runs, so the old control already sees the new selection.
    _selected = obj;
    if (old)
        for (auto* s : old->getComponents<Selectable>()) s->onDeselect();
}

std::vector<GameObject*> EventSystem::raycastAll(vec2 screen) const {
    std::vector<GameObject*> hits;
    for (Canvas* c : canvasesTopFirst()) {
        const auto& gs = c->graphics();
        // graphics() lists the bottom first, so walking it backwards meets the topmost graphic
        // first.
        for (auto it = gs.rbegin(); it != gs.rend(); ++it)
            if (it->hittable && it->clip.contains(screen) && it->graphic->raycast(screen))
                hits.push_back(&it->graphic->gameObject());
    }
    return hits;
}

GameObject* EventSystem::raycast(vec2 screen) const {
    for (Canvas* c : canvasesTopFirst()) {
        const auto& gs = c->graphics();
        for (auto it = gs.rbegin(); it != gs.rend(); ++it)
            if (it->hittable && it->clip.contains(screen) && it->graphic->raycast(screen))
                return &it->graphic->gameObject();
    }
    return nullptr;
}

GameObject* EventSystem::selectableAbove(GameObject* hit) {
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        if (auto* s = t->gameObject().getComponent<Selectable>(); s && s->isActiveAndEnabled())
            return s->isInteractable() ? &t->gameObject() : nullptr;
    return nullptr;
}

// Handlers read plain pointers from the event data, so this must run again after the press, drag
// or selection changes, or they would see the old objects.
void EventSystem::sync(PointerState& s) {
    s.data.pointerPress = s.press.get();
    s.data.rawPointerPress = s.rawPress.get();
    s.data.pointerDrag = s.drag.get();
    s.data.selectedObject = _selected.get();
}

void EventSystem::pointerDown(int id, vec2 position) {
    // A second press with an id still held first releases the old one at its last position, so its
    // handlers get their release.
    if (_pointers.count(id)) pointerUp(id, _pointers[id].data.position);
    PointerState& s = _pointers[id];
    s.data = {};
    s.data.pointerId = id;
    s.data.position = s.data.pressPosition = position;
    GameObject* hit = raycast(position);
    s.data.pointerCurrentRaycast = hit;
    setSelectedGameObject(selectableAbove(hit));
    s.rawPress = hit;
    s.data.eligibleForClick = true;
    sync(s);
    GameObject* pressObj = handlerObject<IPointerDownHandler>(hit);
    PointerEventData& e = s.data;
    send<IPointerDownHandler>(pressObj, [&](IPointerDownHandler& h) { h.onPointerDown(e); });
    // With no down handler, the nearest click handler takes the press, so that pointerUp() has an
    // object to match the click against.
    if (!pressObj) pressObj = handlerObject<IPointerClickHandler>(hit);
    s.press = pressObj;
    // Chosen apart from the press: a button inside a scrolling list can hold the press while the
    // list holds the drag.
    s.drag = handlerObject<IDragHandler>(hit);
    sync(s);
}

void EventSystem::pointerMove(int id, vec2 position) {
    auto it = _pointers.find(id);
    if (it == _pointers.end()) return;
    PointerState& s = it->second;
    // Must be taken before the stored position is overwritten on the next line.
    s.data.delta = position - s.data.position;
    s.data.position = position;
    s.data.pointerCurrentRaycast = raycast(position);
    sync(s);
    GameObject* dragObj = s.drag.get();
    if (!dragObj) return;
    // Distance is measured from the press point, not from the last move: with a threshold of 10
    // and moves of 4, the drag starts on the third, at 12.
    if (!s.data.dragging && glm::length(position - s.data.pressPosition) >= dragThreshold) {
        s.data.dragging = true;
        send<IBeginDragHandler>(dragObj, [&](IBeginDragHandler& h) { h.onBeginDrag(s.data); });
        // A drag taken by another object (a list under a button) cancels the press.
        if (s.press.get() && s.press.get() != dragObj) {
            send<IPointerUpHandler>(s.press.get(), [&](IPointerUpHandler& h) { h.onPointerUp(s.data); });
            s.data.eligibleForClick = false;
            // With the press cleared, pointerUp() sends this object neither a second release nor a
            // click.
            s.press.reset();
            sync(s);
        }
    }
    // The move that starts a drag also sends its first onDrag, carrying that move's delta and not
    // the whole way from the press. A finger at rest sends none.
    if (s.data.dragging && s.data.delta != vec2(0))
        send<IDragHandler>(dragObj, [&](IDragHandler& h) { h.onDrag(s.data); });
}

void EventSystem::pointerUp(int id, vec2 position) {
    auto it = _pointers.find(id);
    if (it == _pointers.end()) return;
    // A release at a new place is played as a move first, so a drag can still start or take its
    // last step before it ends.
    if (position != it->second.data.position) pointerMove(id, position);
    // The handlers below work on a copy with the entry already erased, so one that presses the
    // same id again does not alter this release.
    PointerState s = it->second;
    _pointers.erase(it);
    s.data.delta = vec2(0);
    GameObject* hit = raycast(position);
    s.data.pointerCurrentRaycast = hit;
    sync(s);
    GameObject* pressObj = s.press.get();
    send<IPointerUpHandler>(pressObj, [&](IPointerUpHandler& h) { h.onPointerUp(s.data); });
    // The click handler found from the release point must be the pressed object itself. Sliding
    // onto a child graphic of the same button still clicks; sliding off it does not.
    if (pressObj && s.data.eligibleForClick && handlerObject<IPointerClickHandler>(hit) == pressObj)
        send<IPointerClickHandler>(pressObj, [&](IPointerClickHandler& h) { h.onPointerClick(s.data); });
    if (s.data.dragging)
        send<IEndDragHandler>(s.drag.get(), [&](IEndDragHandler& h) { h.onEndDrag(s.data); });
}

void EventSystem::update() {
    // With an additive scene there can be two; only the current one reads the fingers.
    if (!readInput || current() != this) return;
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch t = Input::getTouch(i);
        switch (t.phase) {
        case TouchPhase::Began: pointerDown(t.fingerId, t.position); break;
        case TouchPhase::Moved:
        // A resting finger is passed on too, because the UI may move beneath it and the current
        // raycast has to follow.
        case TouchPhase::Stationary: pointerMove(t.fingerId, t.position); break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled: pointerUp(t.fingerId, t.position); break;
        }
    }
}

GameObject* EventSystem::findControl(std::string_view name) const {
    // Topmost first: canvases by order, then the last drawn graphic of each.
    for (Canvas* c : canvasesTopFirst()) {
        const auto& gs = c->graphics();
        for (auto it = gs.rbegin(); it != gs.rend(); ++it) {
            // Climbs from the graphic so that a named parent without a graphic of its own is found
            // too. The climb ends at the nearest canvas, after comparing that canvas's own name.
            for (Transform* t = &it->graphic->transform(); t; t = t->parent()) {
                if (t->gameObject().name() == name) return &t->gameObject();
                if (t->gameObject().getComponent<Canvas>()) break;
            }
        }
    }
    return nullptr;
}

// Gives only a point: a press there goes through the raycast, so a graphic covering the named
// control receives it instead.
Result<vec2> EventSystem::controlCenter(std::string_view name) const {
    GameObject* obj = findControl(name);
    if (!obj) return Error{"no active control named " + std::string(name)};
    return RectTransform::of(*obj).screenRect().center();
}

Result<void> EventSystem::press(std::string_view name) {
    auto c = controlCenter(name);
    if (!c) return Error{c.error()};
    pointerDown(kScriptPointer, *c);
    return {};
}

Result<void> EventSystem::release(std::string_view name) {
    auto c = controlCenter(name);
    // If the control has gone since the press, for instance because its panel closed, the pointer
    // is released where it last was.
    vec2 at = c ? *c : (isPointerDown(kScriptPointer) ? _pointers[kScriptPointer].data.position : vec2(0));
    if (!isPointerDown(kScriptPointer)) return Error{"release " + std::string(name) + " without a press"};
    pointerUp(kScriptPointer, at);
    return {};
}

Result<void> EventSystem::tap(std::string_view name) {
    auto c = controlCenter(name);
    if (!c) return Error{c.error()};
    pointerDown(kScriptPointer, *c);
    // Uses the centre read before the press, even if a down handler has moved the control since.
    pointerUp(kScriptPointer, *c);
    return {};
}

Result<void> EventSystem::drag(std::string_view name, vec2 delta, int steps) {
    auto c = controlCenter(name);
    if (!c) return Error{c.error()};
    steps = std::max(1, steps);
    pointerDown(kScriptPointer, *c);
    // With delta (100, 0) and 4 steps the moves land at 25, 50, 75 and 100 from the centre; the
    // last matches the release point, so pointerUp() adds no move of its own.
    for (int i = 1; i <= steps; ++i) pointerMove(kScriptPointer, *c + delta * (float(i) / steps));
    pointerUp(kScriptPointer, *c + delta);
    return {};
}

} // namespace zd
