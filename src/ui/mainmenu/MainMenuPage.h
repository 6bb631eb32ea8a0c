// The garage's entry page: the shown car's name, price and lock, the player's
// money and name, the car-stepping and buy buttons, and the doors to the mode
// start pages, the customisation pages and the settings.
#pragma once

#include "data/CarData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Hook.h"
#include "platform/core/Object.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "pages/AbstractUIScript.h"

#include <functional>
#include <string>

namespace ZantorGames {

class MainMenuPage : public AbstractUIScript {
public:
    zd::Ref<zd::Text> moneyText;
    zd::Ref<zd::InputField> nameInput;
    zd::Ref<zd::Text> currentCarName;
    zd::Ref<zd::Text> currentCarPrice;
    /// The shown car's measured figures: sprint, top speed and drive.
    zd::Ref<zd::Text> carFigures;

    /// "0-100 km/h 5.3 s  |  210 km/h  |  4WD"; empty for a car without figures.
    static std::string figuresText(const CarData& car);
    zd::Ref<zd::GameObject> carLock;
    zd::Ref<zd::GameObject> lockableButtons;

    /// Opens the customisation pages; they plug in here (none: only the character hides).
    static zd::Hook<void(AbstractUIScript&)>& openCustomizePage();

    void start() override;
    void show() override;

    void onFreeMode();
    void onPolicePage();
    void onTrafficMode();
    void onDeathMatchPage();
    void onCustomizePage();
    void onClickSettings();
    void onBackToCharacters();
    void onChangeName(const std::string& newName);
    void onLeftButtonClick();
    void onRightButtonClick();
    void onBuyFunction();
    void showCarInfo();
    void showPlayerInfo();

private:
    void step(int by);
};

} // namespace ZantorGames
