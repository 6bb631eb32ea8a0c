/*
 * Offers the sunny and the night highway. Opening the page and tapping either option all go
 * through select(), which stores the mode and redraws both options from it. onStartSunnyGame() and
 * onStartNightGame() only select; the load begins in onStartGame(), which passes no mode along.
 */
#include "ui/mainmenu/TrafficModePage.h"

#include "data/PlayerModel.h"
#include "flow/GameManager.h"
#include "sounds/SoundEffects.h"
#include "pages/PageEngineScript.h"
#include "ui/mainmenu/MainMenuPage.h"
#include "ui/mainmenu/StartMode.h"

namespace ZantorGames {

void TrafficModePage::show() {
    AbstractUIScript::show();
    auto& profile = PlayerModel::instance();
    if (auto* t = scoreText.get()) t->setText("High Score: " + std::to_string(profile.trafficMaxScore()));
    select(static_cast<Enums::TrafficMode>(profile.lastChoosedTrafficScene()));
}

void TrafficModePage::select(Enums::TrafficMode mode) {
    PlayerModel::instance().setLastChoosedTrafficScene(int(mode));
    // Two separate tests, so a stored number that is neither mode marks neither option.
    bool sunny = mode == Enums::TrafficMode::Sunny, night = mode == Enums::TrafficMode::Night;
    if (auto* t = dayText.get()) t->color = sunny ? color : color2;
    if (auto* t = nightText.get()) t->color = night ? color : color2;
    if (auto* i = dayBorderImage.get()) i->setEnabled(sunny);
    if (auto* i = nightBorderImage.get()) i->setEnabled(night);
    // The select images work the other way round from the borders: with Night chosen,
    // nightBorderImage and daySelectImage are on, and the other two are off.
    if (auto* i = daySelectImage.get()) i->setEnabled(!sunny);
    if (auto* i = nightSelectImage.get()) i->setEnabled(!night);
}

void TrafficModePage::onStartSunnyGame() {
    SoundEffects::playClick2();
    select(Enums::TrafficMode::Sunny);
}

void TrafficModePage::onStartNightGame() {
    SoundEffects::playClick2();
    select(Enums::TrafficMode::Night);
}

void TrafficModePage::onStartGame() {
    startMode(*this, [] { GameManager::Instance().loadTrafficMode(); });
}

void TrafficModePage::onBackMainManu() {
    goTo<MainMenuPage>(*this);
}

} // namespace ZantorGames
