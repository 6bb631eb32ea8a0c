// The display's time read-out: minutes and seconds in one text, milliseconds in
// another, and a count-up from zero for sessions that time themselves.
#pragma once

#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/ui/Text.h"
#include "pages/AbstractUIScript.h"

namespace ZantorGames {

class GameUITimer : public AbstractUIScript {
public:
    zd::Ref<zd::Text> timerText;
    zd::Ref<zd::Text> timerMIllText;

    void setTimer(float seconds);
    void setTimer(int minutes, int seconds, int milliseconds);
    /// Counts up from 0 while the timer's object is active.
    void starTimer();

private:
    zd::Routine countUp();
};

} // namespace ZantorGames
