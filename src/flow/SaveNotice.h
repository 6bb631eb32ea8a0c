// Tells the player, on top of every screen, that progress cannot be saved while the
// disk refuses writes, and asks the store to try again every few seconds. The game
// plays on from memory meanwhile; the notice goes once the writes are on disk.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace zd {
class Engine;
}

namespace ZantorGames {

class SaveNotice : public zd::Component {
public:
    static constexpr const char* kText = "Progress cannot be saved: the save file cannot be written. Playing on; trying again.";
    /// Real seconds between two tries.
    static constexpr float retrySeconds = 2;

    /// Creates the notice's object, kept across scenes.
    static void install();

    /// The canvas with the text; made when first shown.
    zd::Ref<zd::GameObject> banner;

    void update() override;

private:
    void showBanner(bool on);
    float _sinceTry = 0;
};

} // namespace ZantorGames
