/*
 * Copies the slider's value into the text each frame, but sets it only when the rounded string
 * differs.
 */
#include "ui/customize/SliderReadout.h"

#include <fmt/format.h>

namespace ZantorGames {

std::string SliderReadout::format(float value) { return fmt::format("{:.2f}", value); }

void SliderReadout::update() {
    zd::Slider* s = slider.get();
    zd::Text* t = text.get();
    if (!s || !t) return;
    std::string shown = format(s->value());
    // A move from 0.501 to 0.504 still reads 0.50 and leaves the text alone.
    if (t->text != shown) t->setText(shown);
}

} // namespace ZantorGames
