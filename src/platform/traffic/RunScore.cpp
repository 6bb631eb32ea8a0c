/*
 * Accumulates a run's totals step by step; nothing is ever subtracted.
 */
#include "platform/traffic/RunScore.h"

#include <algorithm>

namespace zd {

// With scoreMinKmh at 40, 10 metres at 100 km/h earn 10 points, or 20 against the traffic. The
// speed factor stops growing at 3, reached 180 km/h above the minimum.
void RunScore::drive(float metres, float speedKmh, bool opposite, float dt, const TrafficSettings& s) {
    if (metres > 0) distance += metres / 1000.0f;
    if (speedKmh >= s.highSpeedKmh) highSpeed += dt;
    if (opposite && speedKmh >= s.scoreMinKmh) oppositeDirection += dt;
    // Points grow with speed above the crawl and double against the traffic.
    if (metres > 0 && speedKmh > s.scoreMinKmh)
        score += metres * std::min((speedKmh - s.scoreMinKmh) / 60.0f, 3.0f) * (opposite ? 2.0f : 1.0f);
}

int RunScore::nearMiss(bool opposite, const TrafficSettings& s) {
    ++nearMisses;
    const int points = s.nearMissPoints * (opposite ? 2 : 1);
    score += float(points);
    return points;
}

} // namespace zd
