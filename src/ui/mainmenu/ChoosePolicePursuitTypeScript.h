// The garage's touch chooser of the pursuit difficulty; a choice goes on to the
// pursuit start panel.
#pragma once

#include "platform/core/Component.h"

namespace ZantorGames {

class ChoosePolicePursuitTypeScript : public zd::Component {
public:
    void update() override;
};

} // namespace ZantorGames
