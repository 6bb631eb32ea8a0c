/*
 * Keeps the chosen level and the handler in function-local statics; the level is stored before the
 * handler runs, so qualityLevel() is already current inside it.
 */
#include "data/QualitySettings.h"

namespace ZantorGames {

int& QualitySettings::current() {
    static int level = 0;
    return level;
}

QualitySettings::Handler& QualitySettings::handler() {
    static Handler h;
    return h;
}

void QualitySettings::setQualityLevel(int level) {
    current() = level;
    if (handler()) handler()(level);
}

int QualitySettings::qualityLevel() { return current(); }

void QualitySettings::setHandler(Handler h) { handler() = std::move(h); }

} // namespace ZantorGames
