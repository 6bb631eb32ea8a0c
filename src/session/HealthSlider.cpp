#include "session/HealthSlider.h"

#include <algorithm>

namespace ZantorGames {

void HealthSlider::setValue(float health) {
    _value = std::clamp(health, 0.0f, 100.0f);
    if (auto* image = fill.get()) {
        const float f = _value / 100.0f;
        image->fillAmount = f;
        image->color = glm::mix(zd::vec4(0.9f, 0.2f, 0.15f, 1), zd::vec4(0.3f, 0.85f, 0.35f, 1), f);
    }
}

} // namespace ZantorGames
