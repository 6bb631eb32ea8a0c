// A section of the garage menu: when it becomes visible it sets the menu's
// title and picture and sends the garage camera to its anchor.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Hook.h"
#include "platform/core/Object.h"
#include "platform/render/Texture2D.h"

#include <string>

namespace ZantorGames {

class MenuItemScript : public zd::Component {
public:
    std::string menuName;
    zd::SpritePtr menuIconSprite;
    zd::Ref<zd::GameObject> cameraHolder;

    /// Flies the garage camera to an anchor; the garage cameras plug themselves in.
    static zd::Hook<void(zd::GameObject&)>& moveGarageCamera();

    void onEnable() override;
};

} // namespace ZantorGames
