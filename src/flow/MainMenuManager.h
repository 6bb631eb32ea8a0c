// The Garage scene's registry: references to the garage's canvases, texts and
// anchors that the menu pages, the showroom and the choosers reach through
// its static instance.
#pragma once

#include "data/AbstractSingleton.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <vector>

namespace ZantorGames {

class MainMenuManager : public AbstractSingleton<MainMenuManager> {
public:
    static MainMenuManager* instance() { return Instance(); }

    using ObjectRef = zd::Ref<zd::GameObject>;
    ObjectRef joystickCanvas, customizeCarCanvas, chooseSceneCanvas, choosePolicePursuitCanvas,
        choosePolicePursuitTypeCanvas, placeToInstantiate, changeCarsUI, loader, carLock, top,
        enterPlayerNamePopUp, enterPlayerNameButton, moneyUI;
    /// The online chooser and traffic chooser components (their own classes).
    zd::Ref<zd::Component> chooseOnlineScript, chooseTraffic;
    /// Text and picture controls of the garage's header and car panel.
    zd::Ref<zd::Text> carName, carPrice, menuName, moneyText;
    zd::Ref<zd::Image> menuImage;
    /// The garage's cars (their vehicle customisers).
    std::vector<zd::Ref<zd::Component>> cars;
    ObjectRef person;
    ObjectRef chooseTrafficMenu, carIsLocked, specialGameModes;

    /// Stores the quality level in the profile.
    void setQuality(int quality);
    void EnterPlayerName();
};

} // namespace ZantorGames
