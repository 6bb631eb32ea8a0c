// The package's own stored values: its "Currency" and its best score.
#pragma once

namespace zd {

struct TrafficStore {
    static constexpr const char* currencyKey = "Currency";
    static constexpr const char* bestScoreKey = "bestScoreOneWay";

    static int currency();
    static void addCurrency(int amount);
    static int bestScore();
    /// Keeps `score` when it beats the stored best.
    static void offerScore(int score);
};

} // namespace zd
