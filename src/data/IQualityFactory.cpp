/*
 * Forwards each preset to QualitySettings as a fixed level from 1 to 3, so code holding the
 * interface needs no level numbers.
 */
#include "data/IQualityFactory.h"

#include "data/QualitySettings.h"
#include "platform/core/Log.h"

namespace ZantorGames {

void LowQuality::setQuality() {
    zd::log::info("Setting Slow Quality");
    QualitySettings::setQualityLevel(1);
}

void MediumQuality::setQuality() { QualitySettings::setQualityLevel(2); }

void HighQuality::setQuality() {
    zd::log::info("Setting High Quality");
    QualitySettings::setQualityLevel(3);
}

} // namespace ZantorGames
