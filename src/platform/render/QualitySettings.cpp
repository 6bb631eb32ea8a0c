#include "platform/render/QualitySettings.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace zd {
namespace {
// Tuned so Low stays fluid on a software rasteriser and High looks its best on a GPU.
const QualityLevel kLevels[3] = {
    {512, 0.6f, 180.0f, 0.35f, 0.3f},
    {1024, 0.85f, 350.0f, 0.7f, 0.6f},
    {2048, 1.0f, 700.0f, 1.0f, 1.0f},
};
int gLevel = 2;
} // namespace

void QualitySettings::setLevel(int level) {
    int clamped = std::clamp(level, 1, 3);
    if (clamped != gLevel) log::info("Quality level {}", clamped);
    gLevel = clamped;
}

int QualitySettings::level() { return gLevel; }
const QualityLevel& QualitySettings::settings() { return kLevels[gLevel - 1]; }
const QualityLevel& QualitySettings::settingsFor(int level) { return kLevels[std::clamp(level, 1, 3) - 1]; }

} // namespace zd
