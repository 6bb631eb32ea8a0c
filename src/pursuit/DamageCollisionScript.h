// On the player's car in a pursuit: a police car that hits it takes health off,
// more the faster that police car goes.
#pragma once

#include "platform/core/Component.h"

namespace ZantorGames {

class DamageCollisionScript : public zd::Component {
public:
    /// Damage of the last police contact.
    int damage = 0;

    /// Health points a police car takes off at a speed (km/h).
    static int damageAt(float policeSpeed);

    void onCollisionEnter(const zd::Collision& collision) override;
};

} // namespace ZantorGames
