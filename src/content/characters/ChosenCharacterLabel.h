// The card in the corner of the selection screen: the chosen character's name
// (as the player may have renamed it), age and country.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <string>

namespace zd {
class Text;
}

namespace ZantorGames {

class ChooseCharacter;

class ChosenCharacterLabel : public zd::Component {
public:
    zd::Ref<ChooseCharacter> chooser;
    zd::Ref<zd::Text> nameText;
    zd::Ref<zd::Text> detailText;

    void update() override;

private:
    std::string _shown;
};

} // namespace ZantorGames
