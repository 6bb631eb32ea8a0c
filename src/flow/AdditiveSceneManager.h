// The Game scene's world loader: once the session exists it loads the open
// world of the session's game type on top of the Game scene, makes it the
// active scene and only then lets the session start.
#pragma once

#include "data/Enums.h"
#include "platform/core/Component.h"

namespace ZantorGames {

class AdditiveSceneManager : public zd::Component {
public:
    Enums::GameWorlds worldSceneName = Enums::GameWorlds::Desert;
    bool canStart() const { return _canStart; }

    void awake() override;
    /// Loads `sceneName` additively and sets canStart once it is loaded and active.
    void LoadScene(Enums::GameWorlds sceneName);
    /// The world a session of the current game type plays in.
    static Enums::GameWorlds worldForSession();

private:
    zd::Routine waitForSession();
    zd::Routine loadWorld();
    bool _canStart = false;
};

} // namespace ZantorGames
