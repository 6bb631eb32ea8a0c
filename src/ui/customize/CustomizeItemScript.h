// A tappable hot spot in the garage hall. The garage camera registers a tap under
// the spot's own name; the spot answers by handing the camera's orbit to the shown
// car, and always turns its face to the camera.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace ZantorGames {

class CustomizeItemScript : public zd::Component {
public:
    /// The scene's main camera, found when the spot starts.
    zd::Ref<zd::GameObject> camera;

    void start() override;
    void update() override;

private:
    void onTapped();
};

} // namespace ZantorGames
