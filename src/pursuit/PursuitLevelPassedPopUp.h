// The short pop-up over the display when a pursuit level is passed: the new level
// and a chime; it closes itself while the chase goes on.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/ui/Text.h"
#include "pages/AbstractUIScript.h"

namespace ZantorGames {

class PursuitLevelPassedPopUp : public AbstractUIScript {
public:
    static constexpr float showTime = 8; ///< s of game time

    zd::Ref<zd::Text> level;
    zd::AudioClipPtr levelUp;

    void show() override;

private:
    zd::Routine closeLater();
};

} // namespace ZantorGames
