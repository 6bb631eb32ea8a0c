// Builds the game's sounds in code at start, so there are no sound files to ship:
// button clicks and the refusal buzz, an engine loop to be pitched by RPM, a siren,
// count-down beeps, an explosion and chimes. Every clip is mono at 44.1 kHz.
#pragma once

#include "platform/audio/AudioClip.h"

#include <string>
#include <string_view>
#include <vector>

namespace zd::synth {

inline constexpr int kRate = 44100;
/// The engine loop is recorded at this RPM; play it at pitch enginePitch(rpm).
inline constexpr float kEngineClipRpm = 1000;

AudioClipPtr click();     ///< "buttonClick": the click of buttons that leave a screen
AudioClipPtr click2();    ///< "buttonClick2": the ordinary click
AudioClipPtr failBuzz();  ///< "buttonClickFail": a refused action
AudioClipPtr engineLoop(); ///< "engine": seamless loop
AudioClipPtr siren();     ///< "siren": seamless wailing loop
AudioClipPtr beep();      ///< "beep": a count-down step
AudioClipPtr beepGo();    ///< "beepGo": the last, higher and longer step
AudioClipPtr explosion(); ///< "explosion": a noise burst that rumbles away
AudioClipPtr chime();     ///< "chime": a two-note bell (a reward, a contract done)
AudioClipPtr chimeUp();   ///< "chimeUp": a rising three-note bell (level passed)

/// Pitch for the engine loop at `rpm`, kept within what still sounds like an engine.
float enginePitch(float rpm);

/// Names of every clip above, as registered under "Sounds/".
const std::vector<std::string>& clipNames();
/// The clip of a name from clipNames(); nullptr for another name.
AudioClipPtr build(std::string_view name);

} // namespace zd::synth
