/*
 * Puts the chosen difficulty into GameManager and the profile together, so the two agree, and
 * marks it on the page. The three buttons go through choose(), which adds the click and the label
 * colours to select(). show() calls select() with the stored value, so GameManager gets its
 * difficulty even if the player goes straight on.
 */
#include "ui/mainmenu/StartMode.h"
#include "ui/mainmenu/PoliceDifficultyPage.h"

#include "data/PlayerModel.h"
#include "flow/GameManager.h"
#include "sounds/SoundEffects.h"
#include "pages/PageEngineScript.h"
#include "ui/mainmenu/MainMenuPage.h"
#include "ui/mainmenu/PoliceStartPage.h"

namespace ZantorGames {

void PoliceDifficultyPage::show() {
    AbstractUIScript::show();
    select(int(PlayerModel::instance().selectedPursuitType()));
}

void PoliceDifficultyPage::select(int d) {
    auto type = static_cast<Enums::PursuitType>(d);
    GameManager::Instance().pursuitType = type;
    PlayerModel::instance().setSelectedPursuitType(type);
    // The number is both the enum value and the image's index, so selectImages must stand in the
    // order of PursuitType.
    for (int i = 0; i < int(selectImages.size()); ++i)
        if (auto* img = selectImages[i].get()) img->setEnabled(i == d);
}

void PoliceDifficultyPage::choose(int d) {
    SoundEffects::playClick2();
    select(d);
    std::array<zd::Text*, 3> labels{Easytext.get(), Mediumtext.get(), Hardtext.get()};
    for (int i = 0; i < 3; ++i)
        if (labels[i]) labels[i]->color = i == d ? color : color2;
}

void PoliceDifficultyPage::onSelectEasyGame() { choose(0); }
void PoliceDifficultyPage::onSelectMediumGame() { choose(1); }
void PoliceDifficultyPage::onSelectHardGame() { choose(2); }

void PoliceDifficultyPage::onNext() {
    goTo<PoliceStartPage>(*this);
}

void PoliceDifficultyPage::OnBackMainManu() {
    goTo<MainMenuPage>(*this);
}

} // namespace ZantorGames
