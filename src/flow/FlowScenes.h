// The scenes of the application flow, registered by name: Intro (the logo and
// its timeline), PreLoader (the hand-over between main scenes, with its
// spinner), and until their own content registers over them, a shell of each
// other main scene and open world.
#pragma once

#include "data/Enums.h"
#include "flow/IntroAnimation.h"

namespace zd {
class Engine;
}

namespace ZantorGames {

struct FlowSettings {
    Enums::MainWorlds sceneAfterIntro = Enums::MainWorlds::ChooseCharacter;
    IntroTimeline introTimeline;
    /// Spin of the intro's loading icon (degrees per second).
    float introSpinnerSpeed = 360;
};

/// Registers every main scene in Enums::MainWorlds order, then every open world.
/// Content that registers a scene of the same name later replaces the shell.
void registerFlowScenes(zd::Engine& engine, const FlowSettings& settings = {});

} // namespace ZantorGames
