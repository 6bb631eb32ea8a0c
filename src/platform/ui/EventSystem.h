// Routes pointers (fingers, the mouse, scripted presses) to UI controls: hit-tests
// the topmost control under the pointer, delivers down, up, click and drag events
// to the handlers found from the hit object upwards, and keeps the pressed control
// as the selected object. One per scene; current() is the last one enabled.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Result.h"
#include "platform/ui/PointerEventData.h"

#include <map>
#include <string_view>
#include <vector>

namespace zd {

class GameObject;
class Graphic;

class EventSystem : public Component {
public:
    /// Pointer id of presses sent by name (scripts, tests).
    static constexpr int kScriptPointer = 1000;

    ~EventSystem() override;
    static EventSystem* current();

    float dragThreshold = 10; ///< pixels a pointer moves before a drag begins
    bool readInput = true;    ///< take touches from the input system each frame

    GameObject* currentSelectedGameObject() const { return _selected.get(); }
    void setSelectedGameObject(GameObject* obj);

    /// Topmost hit control (the graphic's object) at a screen point, or null.
    GameObject* raycast(vec2 screen) const;
    /// Every hit graphic's object, topmost first.
    std::vector<GameObject*> raycastAll(vec2 screen) const;

    // Pointers, in screen pixels (bottom-left origin); each delivers its events at once.
    void pointerDown(int pointerId, vec2 position);
    void pointerMove(int pointerId, vec2 position);
    void pointerUp(int pointerId, vec2 position);
    bool isPointerDown(int pointerId) const { return _pointers.count(pointerId) > 0; }

    /// The topmost visible, active control named `name`, or null.
    GameObject* findControl(std::string_view name) const;
    /// Screen centre of that control; an error when there is none.
    Result<vec2> controlCenter(std::string_view name) const;
    // By name, through the same hit test a finger goes through.
    Result<void> press(std::string_view name);
    Result<void> release(std::string_view name);
    Result<void> tap(std::string_view name);
    /// Press at the centre, move by (dx, dy) pixels in `steps` moves, release.
    Result<void> drag(std::string_view name, vec2 delta, int steps = 8);

    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    struct PointerState {
        PointerEventData data;
        Ref<GameObject> press, rawPress, drag;
    };
    static GameObject* selectableAbove(GameObject* hit);
    void sync(PointerState& s);

    std::map<int, PointerState> _pointers;
    Ref<GameObject> _selected;
};

} // namespace zd
