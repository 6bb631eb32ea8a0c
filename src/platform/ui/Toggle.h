// An on/off switch with a check graphic shown while on. In a ToggleGroup at most
// one is on; a group that does not allow switching off keeps one on.
#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace zd {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    ~Toggle() override;

    UiEvent<bool> onValueChanged;
    Graphic* graphic = nullptr; ///< the check mark, shown while on

    bool isOn() const { return _isOn; }
    void setIsOn(bool on) { set(on, true); }
    void setIsOnWithoutNotify(bool on) { set(on, false); }
    ToggleGroup* group() const { return _group; }
    void setGroup(ToggleGroup* g);

    void onPointerClick(PointerEventData& e) override;
    void start() override;

private:
    friend class ToggleGroup;
    void set(bool on, bool notify);
    void refreshGraphic();
    bool _isOn = false;
    ToggleGroup* _group = nullptr;
};

} // namespace zd
