// The pursuit's opening count-down: four pictures and sounds, a second each, then the
// intro camera's sweep and the display with level 0.
#pragma once

#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/ui/Image.h"
#include "pages/AbstractUIScript.h"

namespace ZantorGames {

class PursuitStartTimerScript : public AbstractUIScript {
public:
    zd::Ref<zd::Image> num;

    void show() override;

private:
    zd::Routine countDown();
};

} // namespace ZantorGames
