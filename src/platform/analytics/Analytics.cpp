/*
 * Keeps the process's one sink in a function-local static, so it is ready on first use, even from
 * another static's initialiser.
 */
#include "platform/analytics/Analytics.h"

namespace zd::analytics {

std::unique_ptr<AnalyticsSink>& Analytics::slot() {
    static std::unique_ptr<AnalyticsSink> s;
    return s;
}

void Analytics::setSink(std::unique_ptr<AnalyticsSink> sink) { slot() = std::move(sink); }

AnalyticsSink* Analytics::sink() { return slot().get(); }

void Analytics::customEvent(std::string_view name) {
    if (auto* s = sink()) s->customEvent(name);
}

} // namespace zd::analytics
