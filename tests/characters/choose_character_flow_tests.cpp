// The selection screen end to end: scripted fingers on the figures and the start
// button, the stored choice, the rig that follows it and the way on to the garage.
#include "characters/CharacterSceneFixture.h"

#include "content/cars/CarTemplates.h"
#include "content/garage/GarageScene.h"
#include "garage/characters/ChooseCharacter.h"
#include "platform/ui/Button.h"
#include "pages/ClickableItem.h"

#include <fmt/format.h>

namespace ZantorGames::test {
namespace {

class ChooseCharacterFlow : public CharacterSceneFixture {
protected:
    // Null when the selection scene is not loaded, since the rig exists only there.
    ChooseCharacter* chooser() {
        auto* rig = zd::GameObject::find("CameraRig");
        return rig ? rig->getComponent<ChooseCharacter>() : nullptr;
    }
    // This helper and the next one use what they find without a check, so call them only after the
    // selection scene has been started. Comparing z is enough because the figures stand in a row
    // along that axis.
    float rigZ() { return chooser()->transform().position().z; }
    float figureZ(const char* name) { return zd::GameObject::find(name)->transform().position().z; }
};

TEST_F(ChooseCharacterFlow, FirstVisitStoresTheMiddleCharacterAndStandsBeforeIt) {
    // Makes sure that the store starts empty, otherwise the default below would prove nothing.
    EXPECT_EQ(storedCharacter(), "<none>");
    startIn("ChooseCharacter");
    ASSERT_NE(chooser(), nullptr);
    ASSERT_EQ(chooser()->charArray.size(), 5u);
    // Five figures, so index 2 is the middle one, and the choice is stored without any touch.
    EXPECT_EQ(storedCharacter(), chooser()->charArray[2]->name());
    EXPECT_FLOAT_EQ(rigZ(), figureZ(storedCharacter().c_str()));
}

TEST_F(ChooseCharacterFlow, AStoredChoiceIsKeptOnTheNextVisit) {
    // Written before the scene starts, because the scene looks for an earlier choice when it
    // opens. Viktor is not the middle figure, so falling back to the default would be noticed.
    s._store.setString("character", "Viktor");
    startIn("ChooseCharacter");
    EXPECT_EQ(storedCharacter(), "Viktor");
    EXPECT_FLOAT_EQ(rigZ(), figureZ("Viktor"));
}

TEST_F(ChooseCharacterFlow, ReachedFromTheIntro) {
    startIn("Intro");
    // The limit is 30 seconds instead of 20 because the script first sits through the intro.
    EXPECT_EQ(play("expect-scene ChooseCharacter\nwait 0.5\ntap Aiko\nwait 0.5\n", 30), "");
    EXPECT_EQ(storedCharacter(), "Aiko");
}

TEST_F(ChooseCharacterFlow, ATapOnACharacterChoosesItAndSlidesTheRig) {
    startIn("ChooseCharacter");
    // The wait covers the slide; without it the rig would still be on its way when its position is
    // compared.
    EXPECT_EQ(play("tap Samira\nwait 0.6\n"), "");
    EXPECT_EQ(storedCharacter(), "Samira");
    EXPECT_NEAR(rigZ(), figureZ("Samira"), 1e-3);
    EXPECT_NEAR(zd::GameObject::find("glowPanel")->transform().position().z, figureZ("Samira"), 1e-3);
    // The name remembered from the press is cleared once the tap is over, so it cannot count
    // towards the next release.
    EXPECT_EQ(chooser()->characterName, "noname");
}

TEST_F(ChooseCharacterFlow, PressOnOneCharacterAndReleaseOnAnotherChoosesNothing) {
    startIn("ChooseCharacter");
    EXPECT_EQ(play("press Aiko\nwait 0.2\nrelease Samira\nwait 0.3\n"), "");
    // Nelly is the default stored on the first visit, so finding her here means that neither
    // figure was taken.
    EXPECT_EQ(storedCharacter(), "Nelly");
    // Releasing on the stage outside every figure is no tap either.
    EXPECT_EQ(play("press Aiko\nwait 0.1\nrelease title\nwait 0.3\n"), "");
    EXPECT_EQ(storedCharacter(), "Nelly");
}

TEST_F(ChooseCharacterFlow, ASidewaysDragOfTenPixelsIsNoTap) {
    struct Case {
        float dx, dy;
        bool counts;
    };
    // Only the sideways distance matters, in either direction: 9 still counts as a tap and 10 does
    // not, while 12 along y is accepted.
    for (Case c : {Case{10, 0, false}, Case{-14, 0, false}, Case{9, 0, true}, Case{0, 12, true}}) {
        SCOPED_TRACE(fmt::format("drag {} {}", c.dx, c.dy));
        // Each case starts from Nelly in a freshly loaded scene. Without this the last case would
        // find the Aiko stored by the one before and pass even if its drag did nothing.
        s._store.setString("character", "Nelly");
        startIn("ChooseCharacter");
        EXPECT_EQ(play(fmt::format("drag Aiko {} {}\nwait 0.3\n", c.dx, c.dy)), "");
        EXPECT_EQ(storedCharacter(), c.counts ? "Aiko" : "Nelly");
    }
}

TEST_F(ChooseCharacterFlow, AfterADragTheNextTapCountsAgain) {
    startIn("ChooseCharacter");
    // The first drag is refused, and that refusal must not stick to the tap that follows.
    EXPECT_EQ(play("drag Aiko 30 0\nwait 0.2\ntap Samira\nwait 0.3\n"), "");
    EXPECT_EQ(storedCharacter(), "Samira");
}

TEST_F(ChooseCharacterFlow, StartWorksOnceAndLeadsToTheGarage) {
    startIn("ChooseCharacter");
    EXPECT_EQ(play("tap Aiko\nwait 0.3\ntap Choose_character\nwait 0.3\n"), "");
    EXPECT_TRUE(zd::GameObject::find("loaderIcon") != nullptr) << "the spinner shows";
    // The button is locked as soon as it has been used, so a second press cannot start loading
    // again.
    EXPECT_FALSE(chooser()->startButton->interactable());
    // While loading, taps on the figures and on the button do nothing.
    EXPECT_EQ(play("tap Samira\ntap Choose_character\nwait 0.3\n"), "");
    // Samira was tapped after the start, and the choice must remain the one made before it.
    EXPECT_EQ(storedCharacter(), "Aiko");
    EXPECT_EQ(activeScene(), "ChooseCharacter") << "the spinner turns at least two seconds";

    std::vector<std::string> scenes;
    // The condition runs over and over while the engine advances, so it doubles as a recorder. A
    // scene is added only when it differs from the last one, which leaves the order of the visits
    // without repeats. It gives up after ten seconds.
    s.engine.runUntil([&] {
        if (scenes.empty() || scenes.back() != activeScene()) scenes.push_back(activeScene());
        return activeScene() == "Garage";
    }, 10);
    EXPECT_EQ(scenes, (std::vector<std::string>{"ChooseCharacter", "PreLoader", "Garage"}));
    EXPECT_EQ(play("expect-scene Garage\n"), "");
    EXPECT_EQ(storedCharacter(), "Aiko");
}

TEST_F(ChooseCharacterFlow, TheGarageThenCreatesTheChosenCharacter) {
    // The fixture registers neither the car templates nor this garage scene, so both have to be in
    // place before the script gets there.
    ASSERT_TRUE(zd::content::registerCarTemplates(s.engine.resources(), ZD_ASSET_DIR).ok());
    zd::content::registerGarageScene(s.engine.scenes());
    startIn("ChooseCharacter");
    EXPECT_EQ(play("tap Samira\nwait 0.5\ntap Choose_character\nexpect-scene Garage\nwait 0.5\n"), "");
    auto* samira = zd::GameObject::find("Samira");
    ASSERT_NE(samira, nullptr);
    // Belonging to the active scene shows that this Samira was made in the garage and is not left
    // over from the selection screen.
    EXPECT_EQ(samira->scene(), s.engine.scenes().activeScene());
    EXPECT_EQ(zd::GameObject::find("Nelly"), nullptr) << "only the chosen one walks the garage";
}

} // namespace
} // namespace ZantorGames::test
