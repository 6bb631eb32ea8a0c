// The customisation pages in the built garage: opening a page only shows the
// stored values, every slider stores and tunes the shown car at once, the camera
// goes where each page wants it, settings come back to the page that opened them,
// and a hall hot spot hands the camera's orbit to the shown car.
#include "showroom/GarageFixture.h"

#include "data/CarData.h"
#include "data/VehicleCustomizerData.h"
#include "flow/MainMenuManager.h"
#include "garage/showroom/ThirdPersonCamera.h"
#include "garage/VehicleCustomizer.h"
#include "garage/VehicleWheelsCustomizer.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Slider.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/WheelCollider.h"
#include "pages/InputManager.h"
#include "ui/customize/BodyGlassColorPage.h"
#include "ui/customize/CustomizeItemScript.h"
#include "ui/customize/CustomizePage.h"
#include "ui/customize/PaintPage.h"
#include "ui/customize/SuspensionPage.h"
#include "ui/customize/SystemPage.h"
#include "ui/customize/TyreDiskColorPage.h"
#include "ui/customize/WheelsChoosePage.h"
#include "ui/mainmenu/MainMenuPage.h"
#include "ui/mainmenu/SettingsPage.h"

#include <functional>
#include <set>
#include <string>

namespace ZantorGames::test {
namespace {

/// Passes everything to the store underneath and remembers the keys whose value
/// changed (the colour pickers write their unchanged colour back when they close).
class WriteLog final : public zd::PreferenceStore {
public:
    // Keeps only a reference, so the wrapped store must outlive this log.
    explicit WriteLog(zd::PreferenceStore& inner) : _inner(inner) {}
    int getInt(std::string_view k, int d) const override { return _inner.getInt(k, d); }
    float getFloat(std::string_view k, float d) const override { return _inner.getFloat(k, d); }
    std::string getString(std::string_view k, std::string_view d) const override { return _inner.getString(k, d); }
    // The comparison must come before the write, since afterwards the old value is gone. A key
    // that did not exist counts as changed even if the value equals the default a reader would
    // have got.
    void setInt(std::string_view k, int v) override {
        note(k, !_inner.hasKey(k) || _inner.getInt(k) != v);
        _inner.setInt(k, v);
    }
    // Floats are compared exactly, so even a tiny rounding difference counts as a change.
    void setFloat(std::string_view k, float v) override {
        note(k, !_inner.hasKey(k) || _inner.getFloat(k) != v);
        _inner.setFloat(k, v);
    }
    void setString(std::string_view k, std::string_view v) override {
        note(k, !_inner.hasKey(k) || _inner.getString(k) != v);
        _inner.setString(k, v);
    }
    bool hasKey(std::string_view k) const override { return _inner.hasKey(k); }
    // Deleting an absent key changes nothing and is not noted.
    void deleteKey(std::string_view k) override {
        note(k, _inner.hasKey(k));
        _inner.deleteKey(k);
    }
    // Holds each changed key once, however often it was written. A key stays here even if a later
    // write puts the old value back.
    std::set<std::string> written;

private:
    void note(std::string_view k, bool changed) {
        // Builds an owned string from the view, as the caller's text may be gone by the time the
        // set is read.
        if (changed) written.emplace(k);
    }
    zd::PreferenceStore& _inner;
};

/// What the shown car's wheels and assists are set to.
struct Tuning {
    // One entry per wheel, in the order the controller lists its wheels, so two snapshots compare
    // wheel by wheel.
    std::vector<float> camber, radius, spring, damper, travel;
    float tc, abs, steer, esp;
    // Compares every field exactly. A setting applied again with the same result stays equal, and
    // any other touch shows.
    bool operator==(const Tuning&) const = default;
};

// Opens the garage once per test and gives short ways to the menu, the shown car and its stored
// data. The car and data are looked up on each call instead of being kept, so they follow the car
// on show.
class CustomizePages : public GarageFixture {
public:
    CustomizePages() { open(); }
    // The case tables reach the fixture through a reference.
    using GarageFixture::garage;
    using GarageFixture::page;

    PageEngineScript& menu() { return *zd::GameObject::find("GarageMenu")->getComponent<PageEngineScript>(); }
    zd::CarController& car() { return *garage().currentCarController(); }
    CarData& data() { return *VehicleCustomizerData::instance()->currentVehicleWheelsCustomizer.get()->carDataHolder(); }
    // Picks the wheels of one axle by the wheel's own front flag, not by its place in the list.
    std::vector<zd::WheelCollider*> axle(bool front) {
        std::vector<zd::WheelCollider*> out;
        for (auto* w : car().wheels())
            if (w->isFront() == front) out.push_back(w);
        return out;
    }
    // Copies the values out, so a snapshot taken before a change can be compared with one taken
    // after it. Wheel thickness is not part of it, because that shows in the scale of the wheel
    // parts and not in the physics wheel.
    Tuning tuning() {
        Tuning t{};
        for (auto* w : car().wheels()) {
            t.camber.push_back(w->camber);
            t.radius.push_back(w->radius);
            t.spring.push_back(w->spring);
            t.damper.push_back(w->damper);
            t.travel.push_back(w->suspensionDistance);
        }
        t.tc = car().TCSStrength;
        t.abs = car().ABSThreshold;
        t.steer = car().steerHelperLinearVelStrength;
        t.esp = car().ESPStrength;
        return t;
    }
    /// Opens page P from the hub and gives one of its sliders.
    template <typename P> zd::Slider* openSlider(zd::Ref<zd::Slider> P::*field) {
        // Goes through the hub first, so the page is opened anew even when it was the one on show.
        menu().change<CustomizePage>();
        menu().change<P>();
        return (page<P>()->*field).get();
    }
};

// The main page must go as the hub comes, and the character must be switched off so it does not
// stand in front of the car.
TEST_F(CustomizePages, TheCustomiseButtonOpensTheHubAndHidesTheCharacter) {
    page<MainMenuPage>()->onCustomizePage();
    EXPECT_TRUE(page<CustomizePage>()->isVisible());
    EXPECT_FALSE(page<MainMenuPage>()->isVisible());
    ASSERT_TRUE(garage().person.get());
    EXPECT_FALSE(garage().person.get()->activeSelf());
}

TEST_F(CustomizePages, OpeningEveryPageChangesNothingOnTheCarOrInTheStore) {
    // Tuned away from the defaults first, so an open that re-applied or re-stored would show.
    data().setCarSettingsSliderValue(0.8f, Enums::Sliders::TC);
    data().setFrontBodyHeight(0.3f);
    // A colour picker writes its colour when it first closes, even untouched; that is
    // the picker's rule, so the pickers get their first close before the log starts.
    for (int i = 0; i < 2; ++i) {
        // Visits both pickers and leaves them for the main page, so each is closed at least once.
        // The second round runs after the first writes have been stored.
        menu().change<BodyGlassColorPage>();
        menu().change<TyreDiskColorPage>();
        menu().change<MainMenuPage>();
        s.engine.runFrames(2);
    }
    // The snapshot is taken once the pickers have settled, and only then is the log put in place,
    // so their first writes count in neither.
    const Tuning before = tuning();
    WriteLog log(zd::prefs());
    // Routes the preferences through the log from here on. It is declared after the log and so is
    // destroyed first, which means the log is never in use after its own end.
    zd::ScopedPrefs scope(log);

    menu().change<CustomizePage>();
    menu().change<PaintPage>();
    menu().change<BodyGlassColorPage>();
    menu().change<TyreDiskColorPage>();
    menu().change<WheelsChoosePage>();
    menu().change<SuspensionPage>();
    menu().change<SystemPage>();
    s.engine.runFrames(3);

    // The streamed key is evaluated only when the check fails, that is when the set is not empty,
    // so begin() is then valid.
    EXPECT_TRUE(log.written.empty()) << *log.written.begin();
    EXPECT_EQ(tuning(), before);
    // The sliders must show the two values stored at the start. This tells a page that reads the
    // store from one that merely changes nothing.
    EXPECT_FLOAT_EQ(page<SystemPage>()->tcSlider.get()->value(), 0.8f);
    EXPECT_FLOAT_EQ(page<SuspensionPage>()->frontHeightSlider.get()->value(), 0.3f);
}

TEST_F(CustomizePages, AnUntunedCarShowsTheDefaultAssistsAndTheCarsWheelSizeRange) {
    menu().change<SystemPage>();
    auto* p = page<SystemPage>();
    for (auto* s : {p->tcSlider.get(), p->brakeAssistSlider.get(), p->steeringAssistSlider.get(), p->antiRollSlider.get()})
        EXPECT_FLOAT_EQ(s->value(), 0.5f);
    // The page must hold the shown car and the very same data object, not a copy, or its sliders
    // would tune something else.
    EXPECT_EQ(p->carController.get(), &car());
    EXPECT_EQ(p->data, &data());

    menu().change<WheelsChoosePage>();
    zd::Slider* size = page<WheelsChoosePage>()->wheelSizeSlider.get();
    // The slider's range is the car's own, with the smallest size at index 0 and the largest at
    // index 1, instead of 0 to 1.
    EXPECT_FLOAT_EQ(size->minValue(), data().wheelSizeMinMax[0]);
    EXPECT_FLOAT_EQ(size->maxValue(), data().wheelSizeMinMax[1]);
    EXPECT_FLOAT_EQ(size->value(), data().getCarSettingsSliderValue(Enums::Sliders::WheelSize));
}

// One slider and what moving it must do: how to reach it, the key it is stored under, the value to
// set and the check on the car. Value and check get the car's data when the row runs, so they
// follow the car on show.
struct SliderCase {
    const char* name;
    std::function<zd::Slider*(CustomizePages&)> open;
    Enums::Sliders stored;
    /// The value the slider is moved to (from the car's data: some ranges are the car's).
    std::function<float(CarData&)> value;
    /// Checks the shown car took the value.
    std::function<void(CarData&, zd::CarController&)> applied;
};

// The value for sliders that run from 0 to 1. It differs from the 0.5 an untuned assist starts at,
// so setting it really moves the slider.
float mid(CarData&) { return 0.8f; }

// Takes the wheel field as a pointer to member, so one loop serves camber, radius, spring and
// damper.
void everyWheel(zd::CarController& c, float zd::WheelCollider::*field, float expected) {
    for (auto* w : c.wheels()) EXPECT_FLOAT_EQ(w->*field, expected);
}

TEST_F(CustomizePages, EverySliderStoresItsValueAndTunesTheShownCarAtOnce) {
    using C = zd::CarController;
    const SliderCase cases[] = {
        {"camber", [](CustomizePages& t) { return t.openSlider(&WheelsChoosePage::chambersSlider); }, Enums::Sliders::Camber, mid,
         [](CarData& d, C& c) {
             // Without this, a camber of zero on both sides would pass although nothing had been
             // applied.
             EXPECT_NE(d.wheelCambers(), 0);
             everyWheel(c, &zd::WheelCollider::camber, d.wheelCambers());
         }},
        // At the top of the car's range the physics wheel is the chosen tyre's collider size.
        {"wheel size", [](CustomizePages& t) { return t.openSlider(&WheelsChoosePage::wheelSizeSlider); },
         Enums::Sliders::WheelSize, [](CarData& d) { return d.wheelSizeMinMax[1]; },
         [](CarData& d, C& c) { everyWheel(c, &zd::WheelCollider::radius, d.wheelColliderSize.at(d.tyreIndex())); }},
        {"thickness", [](CustomizePages& t) { return t.openSlider(&SuspensionPage::thicknessSlider); },
         Enums::Sliders::WheelThickness, mid,
         [](CarData& d, C&) {
             // The slider's 0.8 must come out as a thickness of 1.8, and the same number is looked
             // for below as the sideways scale of the parts.
             EXPECT_FLOAT_EQ(d.wheelThickness(), 1.8f);
             // Disk and tyre of every wheel are widened.
             for (auto& holder : VehicleCustomizerData::instance()->currentVehicleWheelsCustomizer.get()->wheelParents) {
                 int widened = 0;
                 // Parts waiting to be destroyed can still be children in this frame, so they are
                 // skipped, or replaced disks and tyres would be counted as well. The scale is
                 // compared exactly.
                 for (zd::Transform* part : holder.get()->transform().children())
                     if (!part->gameObject().destroyPending() && part->localScale().x == 1.8f) ++widened;
                 EXPECT_EQ(widened, 2);
             }
         }},
        {"suspension", [](CustomizePages& t) { return t.openSlider(&SuspensionPage::suspensionSlider); },
         Enums::Sliders::Suspension, mid,
         [](CarData&, C& c) {
             // The expected numbers come from the customizer's own functions, so this checks that
             // the slider's value reaches each wheel, not the formula itself.
             everyWheel(c, &zd::WheelCollider::spring, VehicleCustomizer::springFor(0.8f));
             everyWheel(c, &zd::WheelCollider::damper, VehicleCustomizer::damperFor(0.8f));
         }},
        {"traction control", [](CustomizePages& t) { return t.openSlider(&SystemPage::tcSlider); }, Enums::Sliders::TC, mid,
         [](CarData& d, C& c) { EXPECT_FLOAT_EQ(c.TCSStrength, d.getTC()); }},
        {"brake assist", [](CustomizePages& t) { return t.openSlider(&SystemPage::brakeAssistSlider); },
         Enums::Sliders::BrakeAssist, mid, [](CarData& d, C& c) { EXPECT_FLOAT_EQ(c.ABSThreshold, d.getBrakeAssist()); }},
        {"steering assist", [](CustomizePages& t) { return t.openSlider(&SystemPage::steeringAssistSlider); },
         Enums::Sliders::SteeringAssist, mid,
         [](CarData& d, C& c) { EXPECT_FLOAT_EQ(c.steerHelperLinearVelStrength, d.getSteeringAssist()); }},
        {"anti-roll", [](CustomizePages& t) { return t.openSlider(&SystemPage::antiRollSlider); }, Enums::Sliders::AntiRoll, mid,
         [](CarData& d, C& c) { EXPECT_FLOAT_EQ(c.ESPStrength, d.getAntiRoll()); }},
    };
    for (const SliderCase& row : cases) {
        SCOPED_TRACE(row.name);
        zd::Slider* slider = row.open(*this);
        ASSERT_TRUE(slider);
        // Read after the page is open, because the wheel size row takes its value from the car's
        // data.
        const float v = row.value(data());
        // Setting a slider to the value it already has would prove nothing, so a row that does not
        // move its slider stops the test.
        ASSERT_NE(slider->value(), v) << "the case must move the slider";
        const Tuning before = tuning();
        // No frame is run between this line and the checks, which is what "at once" means: storing
        // and tuning must both happen inside the call.
        slider->setValue(v);
        EXPECT_FLOAT_EQ(data().getCarSettingsSliderValue(row.stored), v);
        row.applied(data(), car());
        // Thickness is left out because a tuning snapshot does not contain it. Its row checks the
        // scale of the wheel parts instead.
        if (row.stored != Enums::Sliders::WheelThickness) {
            EXPECT_NE(tuning(), before) << "nothing reached the car";
        }
        menu().change<CustomizePage>();
    }
}

// Front and back height share one kind of wheel setting, the suspension travel, so a mix-up of
// axles would show as movement on the wrong pair.
TEST_F(CustomizePages, EachBodyHeightMovesOnlyItsOwnAxle) {
    struct Case {
        zd::Ref<zd::Slider> SuspensionPage::*slider;
        Enums::Sliders stored;
        bool front;
    };
    for (const Case& c : {Case{&SuspensionPage::frontHeightSlider, Enums::Sliders::FrontHeight, true},
                          Case{&SuspensionPage::backHeightSlider, Enums::Sliders::BackHeight, false}}) {
        SCOPED_TRACE(c.front ? "front" : "back");
        // Remembers the travel of the axle that must stay put before the slider moves, for the
        // exact comparison at the end.
        std::vector<float> other;
        for (auto* w : axle(!c.front)) other.push_back(w->suspensionDistance);
        openSlider(c.slider)->setValue(0.9f);
        EXPECT_FLOAT_EQ(data().getCarSettingsSliderValue(c.stored), 0.9f);
        const float height = c.front ? data().frontBodyHeight() : data().backBodyHeight();
        // The slider runs from 0 to 1 across the car's height range: with a range of 0.1 to 0.3, a
        // value of 0.9 gives 0.1 + 0.9 * 0.2 = 0.28.
        EXPECT_FLOAT_EQ(height, data().bodyHeightMinMax[0] + 0.9f * (data().bodyHeightMinMax[1] - data().bodyHeightMinMax[0]));
        for (auto* w : axle(c.front)) EXPECT_FLOAT_EQ(w->suspensionDistance, height);
        std::vector<float> after;
        for (auto* w : axle(!c.front)) after.push_back(w->suspensionDistance);
        EXPECT_EQ(after, other);
    }
}

TEST_F(CustomizePages, SettingsComeBackToWhicheverPageOpenedThem) {
    // Holds how to open settings from a page and how to find that page again, so pages of
    // different types fit in one table.
    struct Case {
        const char* name;
        std::function<void(CustomizePages&)> openSettings;
        std::function<AbstractUIScript*(CustomizePages&)> opener;
    };
    // The page type is deduced from the handler passed in, so a row names only its handler. This
    // also bridges the pages' differing names, onSettingPage and onSettingsPage.
    auto row = []<typename P>(const char* name, void (P::*settings)()) {
        return Case{name,
                    [settings](CustomizePages& t) {
                        t.menu().template change<P>();
                        (t.page<P>()->*settings)();
                    },
                    [](CustomizePages& t) -> AbstractUIScript* { return t.page<P>(); }};
    };
    const Case cases[] = {row("hub", &CustomizePage::onSettingPage),
                          row("paint", &PaintPage::onSettingPage),
                          row("body and glass", &BodyGlassColorPage::onSettingsPage),
                          row("disks and calipers", &TyreDiskColorPage::onSettingsPage),
                          row("wheels", &WheelsChoosePage::onSettingsPage),
                          row("suspension", &SuspensionPage::onSettingsPage),
                          row("systems", &SystemPage::onSettingsPage)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.openSettings(*this);
        EXPECT_TRUE(page<SettingsPage>()->isVisible());
        EXPECT_FALSE(c.opener(*this)->isVisible());
        // The same back handler is pressed for every row, so the right page can return only if
        // settings remembered who opened it.
        page<SettingsPage>()->onBackMainGarage();
        EXPECT_TRUE(c.opener(*this)->isVisible());
        EXPECT_FALSE(page<SettingsPage>()->isVisible());
    }
}

TEST_F(CustomizePages, EachPageSendsTheCameraToItsViewAndTheTuningPagesLeaveItThere) {
    auto arrivedAt = [&](zd::GameObject* anchor) {
        // Lets the camera travel for three seconds of engine time, then asks for it to be within a
        // thousandth of a unit of the anchor. A slower camera move would need a longer wait here.
        s.runSeconds(3);
        return glm::distance(camera().transform().position(), anchor->transform().position()) < 1e-3f;
    };
    menu().change<CustomizePage>();
    EXPECT_TRUE(arrivedAt(garage().customizeDefaultCameraHolder.get()));
    menu().change<TyreDiskColorPage>();
    EXPECT_TRUE(arrivedAt(garage().wheelCameraHolder.get()));
    menu().change<BodyGlassColorPage>();
    EXPECT_TRUE(arrivedAt(garage().bodyColorCameraHolder.get()));
    // These two pages are opened straight after the body colour view, and the camera must still be
    // there after another three seconds.
    menu().change<SuspensionPage>();
    menu().change<SystemPage>();
    EXPECT_TRUE(arrivedAt(garage().bodyColorCameraHolder.get()));
    // The wheels page shares its view with the disk colour page, and going back from it must also
    // bring the camera to the hub's view.
    menu().change<WheelsChoosePage>();
    EXPECT_TRUE(arrivedAt(garage().wheelCameraHolder.get()));
    page<WheelsChoosePage>()->onBackMainGarage();
    EXPECT_TRUE(arrivedAt(garage().customizeDefaultCameraHolder.get()));
}

TEST_F(CustomizePages, BackButtonsFollowThePageTree) {
    // One button press and the page that must be visible after it.
    struct Step {
        std::function<void(CustomizePages&)> press;
        std::function<bool(CustomizePages&)> shown;
    };
    // The typed null pointer only tells the lambda which page type is meant. It is never read, so
    // passing null is fine.
    auto at = []<typename P>(P*) { return [](CustomizePages& t) { return t.page<P>()->isVisible(); }; };
    auto press = []<typename P>(void (P::*handler)()) { return [handler](CustomizePages& t) { (t.page<P>()->*handler)(); }; };
    // Each step presses a button on the page the step before has opened, so the rows form one walk
    // and cannot be reordered or removed singly. It starts at the hub and ends on the main page.
    const Step steps[] = {
        {press(&CustomizePage::OnPaintPage), at((PaintPage*)nullptr)},
        {press(&PaintPage::oonCarsGlassPage), at((BodyGlassColorPage*)nullptr)},
        {press(&BodyGlassColorPage::onBackPaintPage), at((PaintPage*)nullptr)},
        {press(&PaintPage::onTyreDiskPage), at((TyreDiskColorPage*)nullptr)},
        {press(&TyreDiskColorPage::onBackPaintPage), at((PaintPage*)nullptr)},
        {press(&PaintPage::OnBackMainGarage), at((CustomizePage*)nullptr)},
        {press(&CustomizePage::onWheelsPage), at((WheelsChoosePage*)nullptr)},
        {press(&WheelsChoosePage::onBackMainGarage), at((CustomizePage*)nullptr)},
        {press(&CustomizePage::onSuspensionPage), at((SuspensionPage*)nullptr)},
        {press(&SuspensionPage::onBackMainGarage), at((CustomizePage*)nullptr)},
        {press(&CustomizePage::onSystemPage), at((SystemPage*)nullptr)},
        {press(&SystemPage::onBackMainGarage), at((CustomizePage*)nullptr)},
        {press(&CustomizePage::onBackMainManu), at((MainMenuPage*)nullptr)},
    };
    menu().change<CustomizePage>();
    int i = 0;
    for (const Step& step : steps) {
        // Puts the step's index, counted from 0, into any failure message, as the rows have no
        // names.
        SCOPED_TRACE(i++);
        step.press(*this);
        EXPECT_TRUE(step.shown(*this));
    }
    EXPECT_TRUE(garage().person.get()->activeSelf()); // the main page brings the character back
}

} // namespace
} // namespace ZantorGames::test


namespace ZantorGames::test {
namespace {

// Opens the hall and picks the wheel spot before each test. The spot is looked up after open,
// because it is part of the garage built there.
class HotSpot : public GarageFixture {
protected:
    HotSpot() {
        open();
        spot = zd::GameObject::find("Wheelcustomize");
        EXPECT_TRUE(spot->getComponent<CustomizeItemScript>()); // the hall puts it on every spot
        // Clears the camera's target, so a target found later can only have been set by a tap.
        camera().target = nullptr;
        s.engine.runFrames(2);
    }
    zd::GameObject* spot = nullptr;
};

TEST_F(HotSpot, ATapHandsTheOrbitToTheShownCarAndBlocksFurtherTaps) {
    zd::GameObject* stick = MainMenuManager::instance()->joystickCanvas.get();
    ASSERT_TRUE(stick && stick->activeSelf());
    // Taps are registered by the spot's object name and acted on in the next step, so nothing has
    // changed until the engine runs.
    InputManager::registerTouch("Wheelcustomize");
    s.engine.step();
    EXPECT_FALSE(InputManager::getTouchBool("Wheelcustomize")); // consumed
    EXPECT_TRUE(GameManager::Instance().blockRaycast);
    EXPECT_FALSE(stick->activeSelf());
    // The orbit target is the car's own object, reached through the garage's current controller.
    EXPECT_EQ(camera().target.get(), &garage().currentCarController()->gameObject());
}

// A tap takes the hall from the player only until the main page is shown again.
TEST_F(HotSpot, TheMainPageGivesBackTheJoystickAndTheSpots) {
    zd::GameObject* stick = MainMenuManager::instance()->joystickCanvas.get();
    InputManager::registerTouch("Wheelcustomize");
    s.engine.step();
    ASSERT_FALSE(stick->activeSelf());
    ASSERT_TRUE(GameManager::Instance().blockRaycast);
    // The main page is left first, so the show that follows is a real return to it. That show must
    // undo both effects of the tap asserted above.
    page<MainMenuPage>()->onCustomizePage();
    page<MainMenuPage>()->show();
    EXPECT_TRUE(stick->activeSelf());
    EXPECT_FALSE(GameManager::Instance().blockRaycast);
}

// Uses the plain garage fixture because the flag must be set before the garage opens, and HotSpot
// opens it in its constructor. The flag sits in the shared GameManager, so opening has to clear
// it.
TEST_F(GarageFixture, ANewGarageVisitIsNotBlockedByATapOfAnEarlierOne) {
    GameManager::Instance().blockRaycast = true; // left by a hot spot before a session
    open();
    EXPECT_FALSE(GameManager::Instance().blockRaycast);
}

TEST_F(HotSpot, ATapOnAnotherSpotLeavesThisOneAlone) {
    // The other spot without its own item: only this one could react.
    zd::GameObject::destroy(zd::GameObject::find("Paintcustomize")->getComponent<CustomizeItemScript>());
    // Destruction is not complete at once, so a step runs before the tap. Otherwise the removed
    // item might still answer it.
    s.engine.step();
    InputManager::registerTouch("Paintcustomize");
    s.engine.step();
    EXPECT_FALSE(GameManager::Instance().blockRaycast);
    // The target must still be the null set by the fixture, which shows that this spot did not
    // take the other one's tap.
    EXPECT_EQ(camera().target.get(), nullptr);
}

TEST_F(HotSpot, ItFacesTheCameraWhereverTheCameraGoes) {
    // The camera is held still so its place is known when the spot turns.
    camera().thirdPersonCamera.get()->setEnabled(false);
    // Both the orbit script and the camera's own script are switched off, or either could move the
    // camera during the step and spoil the comparison.
    camera().setEnabled(false);
    // Two places on opposite sides of the origin, so a spot with a fixed heading could not satisfy
    // both.
    for (zd::vec3 at : {zd::vec3(-3, 2, -4), zd::vec3(4, 1, 3)}) {
        camera().transform().setPosition(at);
        s.engine.step();
        zd::vec3 toSpot = glm::normalize(spot->transform().position() - camera().transform().position());
        // The spot's forward axis points the same way as the line from camera to spot, so it looks
        // away from the camera, not towards it. A dot product of 0.999 allows about 2.6 degrees of
        // error.
        EXPECT_GT(glm::dot(spot->transform().forward(), toSpot), 0.999f);
    }
}

} // namespace
} // namespace ZantorGames::test
