// The player's profile: money, the selected car, the options. Every property reads
// and writes the save store at once; six often-read values are cached in memory.
#pragma once

#include "data/Enums.h"
#include "data/DataMath.h"

#include <chrono>
#include <climits>
#include <string>
#include <string_view>

namespace ZantorGames {

class PlayerModel {
public:
    using DateTime = std::chrono::system_clock::time_point;

    /// The profile, created (and the first run recorded) on first use.
    static PlayerModel& instance();
    /// Forgets the profile so the next use creates it again (a store swap, tests).
    static void resetInstance();

    std::string sensetivity() const;
    void setSensetivity(std::string_view value);

    int money();
    void setMoney(int value);
    void earnMoney(int value);
    /// False and nothing changes when the money is short.
    bool spendMoney(int value);

    Enums::Cars selectedCar() const;
    void setSelectedCar(Enums::Cars car);
    int selectedCarIndexInMenu();
    void setSelectedCarIndexInMenu(int index);
    /// Name of the chosen character's model (the chooser writes the same key).
    std::string character() const;

    bool abs() const;
    void setAbs(bool on);
    bool esp() const;
    void setEsp(bool on);
    bool tc() const;
    void setTc(bool on);
    bool sh() const;
    void setSh(bool on);

    /// Enums::Quality as a number, 1..3.
    int quality() const;
    /// Clamped to 1..3 before it is stored.
    void setQuality(int value);
    Enums::ControlType controlType() const;
    void setControlType(Enums::ControlType type);
    Enums::SpeedType kmMile() const;
    void setKmMile(Enums::SpeedType type);
    /// Master volume 0..1.
    float soundVolume();
    void setSoundVolume(float volume);
    bool soundOFF();
    void setSoundOFF(bool off);
    /// The on-screen pedals stay up even while a keyboard or gamepad drives.
    bool touchControlsAlways();
    void setTouchControlsAlways(bool always);

    /// Position of the world chosen last in the game data's world list.
    int lastChoosedSceneIndex();
    void setLastChoosedSceneIndex(int index);
    /// The world a free-roam session starts in; follows the last chosen world until set.
    Enums::GameWorlds savedPositionSceneName();
    void setSavedPositionSceneName(Enums::GameWorlds world);
    /// Enums::TrafficMode as a number.
    int lastChoosedTrafficScene();
    void setLastChoosedTrafficScene(int scene);
    Enums::PursuitType selectedPursuitType() const;
    void setSelectedPursuitType(Enums::PursuitType type);

    int trafficMaxScore() const;
    /// Keeps the stored best unless `score` beats it.
    void setTrafficMaxScore(int score);
    /// The better of our own best and the traffic package's, kept in "highScore".
    int highScore() const;
    bool isFirstRace() const;
    void setIsFirstRace(bool first);
    int totalExperience() const;
    void setTotalExperience(int value);
    std::string buyedCarsIndex() const;
    /// Appends to the stored text.
    void setBuyedCarsIndex(std::string_view value);

    bool isBought(std::string_view carName) const;
    void setBought(std::string_view carName);

    vec3 getPosition(std::string_view currentSceneName) const;
    void setPosition(std::string_view currentSceneName, vec3 value);
    quat getRotation(std::string_view currentSceneName) const;
    void setRotation(std::string_view currentSceneName, quat value);

    /// The first recorded local date and time (recorded now when none can be read).
    DateTime getInstallDate() const;

private:
    PlayerModel();
    int cachedInt(int& cache, std::string_view key, int def, int min, int max = INT_MAX);

    int _selectedCarIndexInMenu = -1;
    float _soundVolume = -1.0f;
    int _soundOFF = -1;
    int _touchControlsAlways = -1;
    int _lastChoosedSceneIndex = -1;
    int _lastChoosedTrafficScene = -1;
    int _money = -1;
};

} // namespace ZantorGames
