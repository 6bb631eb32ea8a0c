/*
 * Maps a mode word to an AdsMode by exact, case-sensitive match, so "Off" gives House with a
 * warning.
 */
#include "platform/ads/AdsSettings.h"

#include "platform/core/Log.h"

namespace zd::ads {

AdsMode parseAdsMode(std::string_view text) {
    if (text == "off") return AdsMode::Off;
    if (text != "house") log::warning("Adverts: unknown mode \"{}\", using house adverts", text);
    return AdsMode::House;
}

} // namespace zd::ads
