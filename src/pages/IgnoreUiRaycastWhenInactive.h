// Makes a control transparent to touches while its object is inactive, so a
// hidden control never catches a touch meant for what lies beneath it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/EventHandlers.h"

namespace ZantorGames {

class IgnoreUiRaycastWhenInactive : public zd::Component, public zd::IRaycastFilter {
public:
    bool isRaycastLocationValid(zd::vec2 /*screenPoint*/) const override { return gameObject().activeInHierarchy(); }
};

} // namespace ZantorGames
