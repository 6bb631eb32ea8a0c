// Interfaces a component implements to receive pointer events from the EventSystem,
// and the raycast filter a component implements to let touches through.
#pragma once

#include "platform/core/Math.h"
#include "platform/ui/PointerEventData.h"

namespace zd {

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void onPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void onPointerUp(PointerEventData& e) = 0;
};
/// Press and release over the same object, without a drag taking it away.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void onPointerClick(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void onBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void onDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void onEndDrag(PointerEventData& e) = 0;
};
/// Asked for every hit on this object or its children; false lets the point pass through.
class IRaycastFilter {
public:
    virtual ~IRaycastFilter() = default;
    virtual bool isRaycastLocationValid(vec2 screenPoint) const = 0;
};

} // namespace zd
