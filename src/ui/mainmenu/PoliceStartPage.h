// Pursuit start page: the selected car with its records at the chosen
// difficulty, and the button that starts the pursuit.
#pragma once

#include "data/Records.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "pages/AbstractUIScript.h"

namespace ZantorGames {

class PoliceStartPage : public AbstractUIScript {
public:
    RecordsTmp currentRecords;
    zd::Ref<zd::Image> carImage;
    zd::Ref<zd::Text> carNameText;

    void show() override;
    void onStartGame();
    void onBackMainManu();
};

} // namespace ZantorGames
