/*
 * Changes to the loading page at once but holds the launcher back for the click's length, so the
 * sound is not cut short; with no click sound the delay is 0.
 */
#include "ui/mainmenu/StartMode.h"

#include "flow/Loader.h"
#include "sounds/SoundEffects.h"
#include "pages/PageEngineScript.h"

namespace ZantorGames {

float clickLength() {
    auto* sounds = SoundEffects::instance();
    return sounds && sounds->buttonClick2 ? sounds->buttonClick2->length() : 0.0f;
}

void startMode(AbstractUIScript& page, std::function<void()> launch) {
    SoundEffects::playClick2();
    page.changePage<Loader>();
    page.doDelayed(clickLength(), std::move(launch));
}

} // namespace ZantorGames
