/*
 * Ties three toggles to the stored graphics quality. A toggle switched on by the player goes
 * through changeQuality(), which saves the level, applies it through GameData and moves the border
 * marking.
 */
#include "ui/mainmenu/SettingsPage.h"

#include "data/GameData.h"
#include "data/PlayerModel.h"
#include "sounds/SoundEffects.h"
#include "pages/PageEngineScript.h"

namespace ZantorGames {

void SettingsPage::show() {
    AbstractUIScript::show();
    // The page can be shown many times; without this, listeners would pile up and one tap would
    // apply the level once per visit.
    for (auto& t : qualityToggles)
        if (auto* toggle = t.get()) toggle->onValueChanged.removeAllListeners();
    int stored = PlayerModel::instance().quality();
    if (auto* toggle = qualityToggles[stored - 1].get()) toggle->setIsOn(true);
    // Listeners come after the stored switch is set, so opening the page applies nothing.
    zd::Ref<SettingsPage> self(this);
    for (int i = 0; i < int(qualityToggles.size()); ++i)
        if (auto* toggle = qualityToggles[i].get())
            toggle->onValueChanged.addListener([self, i](bool on) {
                // A toggle also reports being switched off; only the one going on carries the new
                // level.
                if (auto* page = self.get(); page && on) page->changeQuality(i + 1);
            });
    showQuality(stored);
}

void SettingsPage::onBackMainGarage() {
    SoundEffects::playClick2();
    goBack();
}

void SettingsPage::changeQuality(int quality) {
    SoundEffects::playClick2();
    PlayerModel::instance().setQuality(quality);
    GameData::instance()->setQuality(quality);
    showQuality(quality);
}

void SettingsPage::showQuality(int quality) {
    // The border images are on for the levels not chosen: quality 2 leaves images 0 and 2 on and
    // turns image 1 off.
    for (int i = 0; i < int(borderImages.size()); ++i)
        if (auto* img = borderImages[i].get()) img->setEnabled(quality != i + 1);
}

} // namespace ZantorGames
