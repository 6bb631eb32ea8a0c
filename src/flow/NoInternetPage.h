// The no-connection page: shown when the arena is chosen without a network, or
// when the arena service drops the player. Its back button returns to the
// garage's main page, or leaves for the garage from anywhere else.
#pragma once

#include "pages/AbstractUIScript.h"

namespace ZantorGames {

class NoInternetPage : public AbstractUIScript {
public:
    void onBack();
};

} // namespace ZantorGames
