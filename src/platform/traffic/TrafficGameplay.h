// The game-play handler of a traffic scene: whether the run is by day or by night,
// the pause toggle with its paused and resumed events, the wrecked event of the run,
// and the two ways out (to the menu, restart), which the game answers.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Hook.h"
#include "platform/core/Object.h"

namespace zd {

class TrafficPlayer;

enum class DayOrNight { Day = 0, Night = 1 };

class TrafficGameplay : public Component {
public:
    static TrafficGameplay* instance() { return _instance.get(); }

    static Event<>& paused();
    static Event<>& resumed();
    /// The player's car was wrecked (the player handler's event, passed on).
    static Event<TrafficPlayer&>& wrecked();
    /// Leaving for the menu with the advert flag (fallback: logged).
    static Hook<void(bool)>& mainMenuExit();
    /// Playing the same run again (fallback: logged).
    static Hook<void()>& restartExit();

    DayOrNight dayOrNight = DayOrNight::Day;
    bool isNight() const { return dayOrNight == DayOrNight::Night; }
    bool isPaused() const { return _paused; }

    /// Pauses a running game or resumes a paused one, raising the matching event.
    void togglePause();
    /// Starts scoring (the count-down is over).
    void startRun();
    void mainMenu(bool withAd) { mainMenuExit()(withAd); }
    void restart() { restartExit()(); }

    void awake() override;
    void onDestroy() override;

private:
    bool _paused = false;
    Registration _wreckLink;
    static inline Ref<TrafficGameplay> _instance;
};

} // namespace zd
