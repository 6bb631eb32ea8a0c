// Pursuit difficulty page: choose Easy, Normal or Hard (stored at once), then on
// to the pursuit start page.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "pages/AbstractUIScript.h"

#include <array>

namespace ZantorGames {

class PoliceDifficultyPage : public AbstractUIScript {
public:
    std::array<zd::Ref<zd::Image>, 3> selectImages;
    zd::vec4 color{1, 0.78f, 0.2f, 1};
    zd::vec4 color2{1, 1, 1, 0.75f};
    zd::Ref<zd::Text> Easytext, Mediumtext, Hardtext;

    void show() override;
    void onSelectEasyGame();
    void onSelectMediumGame();
    void onSelectHardGame();
    void onNext();
    void OnBackMainManu();

private:
    void select(int difficulty);
    void choose(int difficulty);
};

} // namespace ZantorGames
