/*
 * Joins prefix, platform, an underscore and the name, so "start" leaves as "2020_android_start",
 * and hands the result to the analytics service.
 */
#include "services/StatisticsUtil.h"

#include "platform/analytics/Analytics.h"

namespace ZantorGames {

std::string StatisticsUtil::fullName(std::string_view name) {
    std::string full = prefix;
    full += platform;
    full += '_';
    full += name;
    return full;
}

void StatisticsUtil::trackEvent(std::string_view name) { zd::analytics::Analytics::customEvent(fullName(name)); }

} // namespace ZantorGames
