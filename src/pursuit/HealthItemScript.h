// A repair item of the pursuit: a spinning key that gives health back when the
// player's car drives through it; taking one takes the whole set away.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ZantorGames {

class HealthItemScript : public zd::Component {
public:
    zd::AudioClipPtr getRepairSound;
    zd::Ref<zd::GameObject> key;
    int healthRate = 15;
    float speed = 100; ///< degrees per second

    /// Health an item gives at `health`, never lifting it above 100.
    static float repairAt(float health, int healthRate);

    void update() override;
    void onTriggerEnter(zd::Collider& other) override;
};

} // namespace ZantorGames
