// Arena start page: starts the online death match.
#pragma once

#include "pages/AbstractUIScript.h"

namespace ZantorGames {

class ArenaStartPage : public AbstractUIScript {
public:
    void onStartPage();
    void onBack();
};

} // namespace ZantorGames
