// The pop-up of a lost pursuit: the car, the run's figures and the way back to the garage.
#pragma once

#include "data/Records.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"
#include "pages/AbstractUIScript.h"

namespace ZantorGames {

class PursuitLevelFailedPopUpScript : public AbstractUIScript {
public:
    zd::Ref<zd::Image> carIcon;
    RecordsTmp currentRecords;

    void show() override;
    void onBackToGarage();
};

} // namespace ZantorGames
