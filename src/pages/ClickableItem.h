// A touchable control that reports its presses and releases to the registry of
// pressed items by name (which the driving input and the garage poll), and
// grows by `sizeChange` while it is held.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/input/Touch.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/RectTransform.h"

#include <functional>
#include <string>

namespace ZantorGames {

/// One press as the registry keeps it.
struct ClickInfo {
    enum class Type { SingleClick = 0, Switchable = 1, Holdable = 2 };
    zd::vec2 position{0};
    zd::vec2 pressPosition{0};
    int pointerId = 0;
    zd::Ref<zd::GameObject> selectedObject;
    std::string name;
    Type type = Type::SingleClick;
    zd::Touch touch;
};

class ClickableItem : public zd::Component, public zd::IPointerDownHandler, public zd::IPointerUpHandler {
public:
    using Type = ClickInfo::Type;

    bool pressed = false;
    Type type = Type::SingleClick;
    /// Size factor while held.
    float sizeChange = 1;
    bool active = false;
    zd::vec2 normalSize{0};
    zd::vec2 changedSize{0};
    zd::Ref<zd::RectTransform> rectTransform;
    ClickInfo info;

    void start() override;
    void onPointerDown(zd::PointerEventData& e) override;
    void onPointerUp(zd::PointerEventData& e) override;

private:
    void setSize(zd::vec2 size);
};

} // namespace ZantorGames
