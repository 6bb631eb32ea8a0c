// Runs the character selection: a tap on a figure (press and release on the
// same one, not part of a sideways drag) chooses it and slides the camera rig
// and the glow panel to it; the start button stores nothing more and goes on
// to the garage after the spinner has turned for at least two seconds.
#pragma once

#include "platform/core/AsyncOperation.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/ui/Button.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ZantorGames {

class ChooseCharacter : public zd::Component {
public:
    /// Name of the one-shot touch of the start button.
    static constexpr const char* kStartTouch = "Choose_character";
    /// Sideways drag (pixels) from which a release is not a tap.
    static constexpr float kDragSuppress = 10;
    static constexpr float kRayLength = 200;
    /// Spinner turn (degrees per second about the view axis).
    static constexpr float kSpinnerSpeed = -500;

    std::vector<zd::Ref<zd::GameObject>> charArray;
    zd::Ref<zd::GameObject> glowPanel;
    zd::Ref<zd::Button> startButton;
    zd::Ref<zd::GameObject> loaderIcon;
    zd::RaycastHit raycastHit;
    uint32_t layerMask = 0;
    std::map<std::string, zd::Ref<zd::GameObject>, std::less<>> characterDictionary;
    std::string characterName = "noname";
    std::shared_ptr<zd::AsyncOperation> asyncLoad;

    /// The stored choice; the middle figure of the row until one is stored.
    std::string ChoosedCharacter() const;
    void setChoosedCharacter(const std::string& name);

    void callChangeCameraPositionCorutine(zd::GameObject& goToTransform);
    zd::Routine LoadSceneAsync(int scene);
    zd::Routine waitSomeSeconds();

    void start() override;
    void update() override;

private:
    zd::GameObject* loaderOverlay() const;
    /// The name of the figure under the pointer, or empty.
    std::string figureUnderPointer();
};

} // namespace ZantorGames
