/*
 * Redraws the bar and its percentage when the health value changes. Negative health reads "00%",
 * and 7.9 reads "07%".
 */
#include "session/HealthSlider.h"

#include <fmt/format.h>

#include <algorithm>

namespace ZantorGames {

std::string HealthSlider::percentText(float health) { return fmt::format("{:02d}%", int(std::max(health, 0.0f))); }

void HealthSlider::setValue(float health) {
    // The stored value begins at -1, so a first health of 0 is still drawn.
    if (health == _value) return;
    _value = health;
    const bool healthy = health > redColorValue;
    if (auto* image = fill.get()) {
        image->fillAmount = std::clamp(health / 100.0f, 0.0f, 1.0f);
        image->color = healthy ? green : red;
        if (auto& sprite = healthy ? greenSprite : redSprite) image->sprite = sprite;
    }
    if (auto* text = healthText.get()) text->setText(percentText(health));
}

} // namespace ZantorGames
