// What every start page does with its start button: the click, the loading
// page, and the mode's launcher once the click has been heard.
#pragma once

#include <functional>

namespace ZantorGames {

class AbstractUIScript;

/// Length of the ordinary click (s); 0 when no sound component is live.
float clickLength();
/// Plays the click, shows the loading page, and runs `launch` after the click's length in real time.
void startMode(AbstractUIScript& page, std::function<void()> launch);

} // namespace ZantorGames
