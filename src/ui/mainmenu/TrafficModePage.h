// Traffic start page: the high score, the choice of the night or sunny highway
// (stored at once) and the button that starts the run.
#pragma once

#include "data/Enums.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "pages/AbstractUIScript.h"

namespace ZantorGames {

class TrafficModePage : public AbstractUIScript {
public:
    zd::Ref<zd::Text> scoreText;
    zd::vec4 color{1, 0.78f, 0.2f, 1};
    zd::vec4 color2{1, 1, 1, 0.75f};
    zd::Ref<zd::Text> dayText;
    zd::Ref<zd::Image> dayBorderImage, daySelectImage;
    zd::Ref<zd::Text> nightText;
    zd::Ref<zd::Image> nightBorderImage, nightSelectImage;

    void show() override;
    void onStartSunnyGame();
    void onStartNightGame();
    void onStartGame();
    void onBackMainManu();

private:
    void select(Enums::TrafficMode mode);
};

} // namespace ZantorGames
