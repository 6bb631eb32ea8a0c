// The display's health bar: a fill that shows health in points from 0 to 100 with a
// percentage beside it, green above a threshold and red at or below it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ZantorGames {

class HealthSlider : public zd::Component {
public:
    static inline const zd::vec4 green{0.3f, 0.85f, 0.35f, 1};
    static inline const zd::vec4 red{0.9f, 0.2f, 0.15f, 1};

    zd::Ref<zd::Image> fill;
    zd::Ref<zd::Text> healthText;
    /// At or below this value the bar turns red.
    float redColorValue = 20;
    /// Fill pictures above and at-or-below the threshold (the fill's colour follows them).
    zd::SpritePtr greenSprite, redSprite;

    float value() const { return _value; }
    void setValue(float health);
    /// "07%", "45%", "100%": the whole part, at least two digits.
    static std::string percentText(float health);

private:
    float _value = -1;
};

} // namespace ZantorGames
