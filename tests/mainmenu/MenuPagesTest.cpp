// The garage menu's pages in the built garage: what each start page shows when
// it opens, what its choices store, and the settings page and sound controls.
#include "showroom/GarageFixture.h"

#include "data/PlayerModel.h"
#include "data/QualitySettings.h"
#include "platform/audio/AudioListener.h"
#include "ui/mainmenu/FreeMode.h"
#include "ui/mainmenu/MainMenuPage.h"
#include "ui/mainmenu/PoliceDifficultyPage.h"
#include "ui/mainmenu/SettingsPage.h"
#include "ui/mainmenu/SoundSlider.h"
#include "ui/mainmenu/TrafficModePage.h"

namespace ZantorGames::test {
namespace {

class MenuPages : public GarageFixture {
protected:
    // Each test starts with the garage already open, so the pages exist before the body looks them
    // up.
    MenuPages() { open(); }
    // The handler outlives the test, and the one set below refers to a local counter, so it is
    // cleared before anything could call it again.
    ~MenuPages() override { QualitySettings::setHandler({}); }
    PageEngineScript& menu() { return *zd::GameObject::find("GarageMenu")->getComponent<PageEngineScript>(); }
    // The search includes inactive children, so the control is found even while its page is
    // hidden.
    SoundSlider& sound() { return *page<SettingsPage>()->gameObject().getComponentInChildren<SoundSlider>(true); }
    PlayerModel& profile() { return PlayerModel::instance(); }
};

// Stored levels count from 1 and the toggles from 0, so level 3 is toggle 2.
TEST_F(MenuPages, SettingsOpenOnTheStoredQualityWithoutApplyingIt) {
    profile().setQuality(3);
    int applied = 0;
    // Set before the page opens, so that a change applied merely by showing the stored level would
    // be counted.
    QualitySettings::setHandler([&](int) { ++applied; });
    menu().change<SettingsPage>();
    auto* settings = page<SettingsPage>();
    EXPECT_TRUE(settings->qualityToggles[2].get()->isOn());
    EXPECT_EQ(applied, 0);
    // Every level but the chosen one shows its border.
    EXPECT_TRUE(settings->borderImages[0].get()->enabled());
    EXPECT_FALSE(settings->borderImages[2].get()->enabled());

    settings->qualityToggles[0].get()->setIsOn(true);
    EXPECT_EQ(profile().quality(), 1);
    // Choosing one level also switches another toggle off, and that must not apply the quality a
    // second time.
    EXPECT_EQ(applied, 1);
    EXPECT_FALSE(settings->borderImages[0].get()->enabled());
    EXPECT_TRUE(settings->borderImages[2].get()->enabled());
}

// The settings are opened from a page other than the main one, so a fixed way back to the main
// page would fail here.
TEST_F(MenuPages, SettingsBackReturnsToThePageThatOpenedThem) {
    menu().change<FreeMode>();
    menu().change<SettingsPage>();
    page<SettingsPage>()->onBackMainGarage();
    EXPECT_TRUE(page<FreeMode>()->isVisible());
    EXPECT_FALSE(page<SettingsPage>()->isVisible());
}

// Nothing has been stored yet, so the control shows its default of 0.5.
TEST_F(MenuPages, FirstStartSoundShowsHalfVolumeUnmuted) {
    menu().change<SettingsPage>();
    EXPECT_FLOAT_EQ(sound().volumeSlider.get()->value(), 0.5f);
    EXPECT_FALSE(sound().muteToggle.get()->isOn());
}

TEST_F(MenuPages, MuteKeepsTheVolumeAndUnmuteBringsItBack) {
    profile().setSoundVolume(0.7f);
    menu().change<SettingsPage>();
    sound().muteToggle.get()->setIsOn(true);
    EXPECT_TRUE(profile().soundOFF());
    EXPECT_TRUE(zd::AudioListener::pause());
    // Muting moves the slider to zero for show only. The stored volume has to stay at 0.7, or
    // there would be nothing to bring back when the sound is turned on again.
    EXPECT_FLOAT_EQ(sound().volumeSlider.get()->value(), 0);
    EXPECT_FLOAT_EQ(profile().soundVolume(), 0.7f);

    sound().muteToggle.get()->setIsOn(false);
    EXPECT_FALSE(zd::AudioListener::pause());
    EXPECT_FLOAT_EQ(sound().volumeSlider.get()->value(), 0.7f);
}

// Here the player moves the slider, so the zero is stored as the volume and the mute follows from
// it. Unmuting clears the flag, but the volume to return to is itself zero.
TEST_F(MenuPages, SlidingToZeroMutesAndUnmutingLeavesZero) {
    menu().change<SettingsPage>();
    sound().volumeSlider.get()->setValue(0);
    EXPECT_TRUE(profile().soundOFF());
    EXPECT_TRUE(sound().muteToggle.get()->isOn());
    EXPECT_FLOAT_EQ(profile().soundVolume(), 0);

    sound().muteToggle.get()->setIsOn(false);
    EXPECT_FALSE(profile().soundOFF());
    EXPECT_FLOAT_EQ(sound().volumeSlider.get()->value(), 0);
}

TEST_F(MenuPages, PursuitPagesOpenOnEasyAndRememberTheChoice) {
    menu().change<PoliceDifficultyPage>();
    auto* p = page<PoliceDifficultyPage>();
    // With no choice stored yet, the first image, the one for easy, is the one that is on.
    EXPECT_TRUE(p->selectImages[0].get()->enabled());
    EXPECT_FALSE(p->selectImages[2].get()->enabled());

    p->onSelectHardGame();
    EXPECT_EQ(profile().selectedPursuitType(), Enums::PursuitType::Hard);
    // The choice goes to two places: the profile remembers it, and the game manager holds it for
    // the coming game.
    EXPECT_EQ(GameManager::Instance().pursuitType, Enums::PursuitType::Hard);
    // The chosen label takes the first colour and the others take the second.
    EXPECT_EQ(p->Hardtext.get()->color, p->color);
    EXPECT_EQ(p->Easytext.get()->color, p->color2);
    EXPECT_TRUE(p->selectImages[2].get()->enabled());
}

TEST_F(MenuPages, TrafficPageOpensOnNightWithAZeroScore) {
    menu().change<TrafficModePage>();
    auto* p = page<TrafficModePage>();
    EXPECT_EQ(p->scoreText.get()->text, "High Score: 0");
    EXPECT_TRUE(p->nightBorderImage.get()->enabled());
    EXPECT_FALSE(p->dayBorderImage.get()->enabled());

    p->onStartSunnyGame();
    EXPECT_EQ(profile().lastChoosedTrafficScene(), int(Enums::TrafficMode::Sunny));
    EXPECT_EQ(p->dayText.get()->color, p->color);
    // On this page the select image is on for the option that was not chosen, the opposite of the
    // pursuit page, where it marks the choice.
    EXPECT_TRUE(p->nightSelectImage.get()->enabled());
    EXPECT_FALSE(p->daySelectImage.get()->enabled());
}

// Opening a mode hides the main page, and going back from it has to show the main page again.
TEST_F(MenuPages, ModeButtonsLeadToTheirStartPages) {
    auto* main = page<MainMenuPage>();
    main->onTrafficMode();
    EXPECT_TRUE(page<TrafficModePage>()->isVisible());
    EXPECT_FALSE(main->isVisible());
    page<TrafficModePage>()->onBackMainManu();
    EXPECT_TRUE(main->isVisible());
}

} // namespace
} // namespace ZantorGames::test
