// The traffic run's own screens around the driving: the three-two-one count-down
// that starts the run, the pause menu (resume, restart, main menu, options, camera)
// that the package's paused and resumed events open and close.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Registration.h"
#include "platform/core/Routine.h"

#include <functional>

namespace zd {
class Text;
}

namespace ZantorGames {

class Lx_OptionsHandler : public zd::Component {
public:
    zd::Ref<zd::GameObject> pausedMenu, pausedButtons, optionsMenu, optionsMenu_PP;
    /// Big number in the middle of the screen during the count-down (optional).
    zd::Ref<zd::Text> counterText;

    /// The count-down has run to its end and the run is on.
    bool counted() const { return _counted; }

    void onEnable() override;
    void onDisable() override;
    void start() override;

    void ResumeGame();
    void RestartGame();
    void MainMenu();
    void OptionsMenu(bool open);
    void OnPaused();
    void OnResumed();
    void ChangeCamera();

private:
    zd::Routine startTimer();
    zd::Routine afterClick(std::function<void()> exit);

    zd::Registration _pausedLink, _resumedLink;
    bool _counted = false;
};

} // namespace ZantorGames
