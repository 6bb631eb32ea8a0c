// What the menu's buttons share: the click before a page change, and for a
// start button the loading page and the mode's launcher once the click is heard.
#pragma once

#include "sounds/SoundEffects.h"
#include "pages/PageEngineScript.h"

#include <functional>

namespace ZantorGames {

class AbstractUIScript;

/// Plays the click and changes the menu to page class P.
template <typename P> void goTo(AbstractUIScript& page) {
    SoundEffects::playClick2();
    page.changePage<P>();
}

/// Length of the ordinary click (s); 0 when no sound component is live.
float clickLength();
/// Plays the click, shows the loading page, and runs `launch` after the click's length in real time.
void startMode(AbstractUIScript& page, std::function<void()> launch);

} // namespace ZantorGames
