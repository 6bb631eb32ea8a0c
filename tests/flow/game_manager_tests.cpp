/*
 * Checks the menu pages, the main menu manager, the advert switch, the network check and the
 * hand-over of driving assists to a car. The menu tests first enter a scene and then build a small
 * object tree in it. Going back from the no-connection page takes one of two paths: from a session
 * it opens the loader page and leaves for the garage, while in the garage it asks for the main
 * menu through a flow link. Tests that change static settings put them back at the end.
 */
#include "flow/FlowFixture.h"

#include "flow/GameSettings.h"
#include "flow/Loader.h"
#include "flow/MainMenuManager.h"
#include "flow/NetworkReachability.h"
#include "flow/NoInternetPage.h"
#include "platform/core/GameObject.h"
#include "pages/PageEngineScript.h"

using namespace ZantorGames;

namespace {

class MenuFlowTest : public test::FlowFixture {
protected:
    /// A menu of a no-connection page and a loader page, built in the current scene.
    void buildMenu() {
        auto* root = zd::GameObject::create("Menu");
        // The root stays inactive until its page list is filled, so the menu first becomes active
        // complete.
        root->setActive(false);
        noInternet = zd::GameObject::create("NoInternetPage", root)->addComponent<NoInternetPage>();
        auto* loaderObject = zd::GameObject::create("Loader", root);
        loader = loaderObject->addComponent<Loader>();
        // Switched off on its own, so that activating the root does not open the loader page.
        loaderObject->setActive(false);
        menu = root->addComponent<PageEngineScript>();
        menu->pages = {noInternet, loader};
        root->setActive(true);
    }
    // These pointers own nothing. The objects belong to the scene they were built in and are gone
    // once it is left.
    PageEngineScript* menu = nullptr;
    NoInternetPage* noInternet = nullptr;
    Loader* loader = nullptr;
};

TEST_F(MenuFlowTest, NoInternetBackFromASessionLeavesForTheGarage) {
    startIn("Game");
    buildMenu();
    EXPECT_FALSE(Loader::isEnabled());
    noInternet->onBack();
    EXPECT_EQ(menu->currentPage(), loader);
    EXPECT_TRUE(Loader::isEnabled());
    EXPECT_FALSE(noInternet->isVisible());
    // The helper fails by itself if the garage is not reached, so this line adds only the time
    // limit of one simulated second.
    EXPECT_EQ(secondsUntilScene("Garage") < 1, true);
    EXPECT_EQ(Loader::instance(), nullptr); // the page went with its scene
}

TEST_F(MenuFlowTest, NoInternetBackInTheGarageStaysInTheMenu) {
    startIn("Garage");
    buildMenu();
    int mainMenuShown = 0;
    // The registration is held in a local for the whole test, because the handler refers to the
    // counter beside it.
    auto link1 = FlowLinks::showMainMenuPage().answer([&](AbstractUIScript& from) {
        EXPECT_EQ(&from, noInternet);
        ++mainMenuShown;
    });
    noInternet->onBack();
    EXPECT_EQ(mainMenuShown, 1);
    // Gives a scene change started by mistake time to show before the scene is checked.
    s.runSeconds(0.5);
    EXPECT_EQ(activeScene(), "Garage");
}

TEST_F(MenuFlowTest, MainMenuManagerStoresQualityAndOpensTheNamePopUp) {
    startIn("Garage");
    auto* popUp = zd::GameObject::create("enterPlayerNamePopUp");
    // Starts hidden, so the last check can pass only if EnterPlayerName opened it.
    popUp->setActive(false);
    auto* manager = zd::GameObject::create("MainMenuManager")->addComponent<MainMenuManager>();
    manager->enterPlayerNamePopUp = popUp;
    EXPECT_EQ(MainMenuManager::instance(), manager);
    manager->setQuality(3);
    EXPECT_EQ(PlayerModel::instance().quality(), 3);
    manager->EnterPlayerName();
    EXPECT_TRUE(popUp->activeSelf());
}

TEST(GameSettings, AdsActiveFollowsTheControllerSwitch) {
    // The switch is static and outlives a test, so it is reset here and again at the end.
    AdsController::resetState();
    EXPECT_TRUE(GameSettings::isAdsActive());
    AdsController::turnAdsOff();
    EXPECT_FALSE(GameSettings::isAdsActive());
    AdsController::resetState();
}

TEST(NetworkReachability, RouteCheckAndSetting) {
    // A copy, taken because settings() hands out the shared object that the lines below change.
    auto saved = NetworkReachability::settings();
    // The loopback address needs no outside network, so the result does not hang on the machine's
    // connection.
    EXPECT_TRUE(NetworkReachability::routeExists("127.0.0.1", 7777));
    // Both forced values are tried, so the answers cannot come from the real state of the network.
    NetworkReachability::settings().forced = false;
    EXPECT_FALSE(NetworkReachability::isReachable());
    NetworkReachability::settings().forced = true;
    EXPECT_TRUE(NetworkReachability::isReachable());
    NetworkReachability::settings() = saved;
}

} // namespace

namespace {

TEST_F(MenuFlowTest, CurrentCarTakesTheProfilesAssists) {
    auto& profile = PlayerModel::instance();
    // On and off are mixed, so a car whose assists were all left on, or all off, fails.
    profile.setAbs(false);
    profile.setEsp(true);
    profile.setTc(false);
    profile.setSh(true);
    auto* car = zd::GameObject::create("G63");
    car->setActive(false); // no physics needed to read the assists
    auto* controller = car->addComponent<zd::CarController>();
    // The assists are copied during this call, so the profile has to be filled before it.
    GameManager::Instance().setCuccrentCarController(controller);
    EXPECT_EQ(GameManager::Instance().vcx_CarController.get(), controller);
    EXPECT_FALSE(controller->ABS);
    EXPECT_TRUE(controller->ESP);
    EXPECT_FALSE(controller->TCS);
    EXPECT_TRUE(controller->steeringHelper);
}

} // namespace
