// A trigger that shows four interface objects while anything is inside it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace ZantorGames {

class DistanceDetector : public zd::Component {
public:
    zd::Ref<zd::GameObject> GUI, GUI2, GUI3, GUI4;

    void onTriggerEnter(zd::Collider& other) override;
    void onTriggerExit(zd::Collider& other) override;

private:
    void show(bool on);
};

} // namespace ZantorGames
