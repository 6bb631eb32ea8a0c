/*
 * Hangs this object on a new pivot under its wheel collider, then moves the pivot to the wheel
 * model's position on each update. Only the position is copied, so the model's rotation is not
 * passed on.
 */
#include "garage/AbsorberPositioning.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/vehicle/WheelCollider.h"

namespace ZantorGames {

void AbsorberPositioning::start() {
    zd::WheelCollider* wheel = wheelCollider.get();
    if (!wheel) {
        zd::log::error("WheelCollider is not selected for this caliper named {}", gameObject().name());
        // With no wheel, newPivot stays empty and there is nothing for update to follow.
        setEnabled(false);
        return;
    }
    auto* pivot = zd::GameObject::create("Pivot_" + gameObject().name(), &wheel->gameObject());
    pivot->setLayer(wheel->gameObject().layer());
    transform().setParent(&pivot->transform(), true);
    newPivot = pivot;
}

void AbsorberPositioning::update() {
    zd::WheelCollider* wheel = wheelCollider.get();
    zd::GameObject* pivot = newPivot.get();
    if (!wheel || !pivot) return;
    zd::GameObject* model = wheel->wheelModel.get();
    if (!model) return;
    pivot->transform().setPosition(model->transform().position());
}

} // namespace ZantorGames
