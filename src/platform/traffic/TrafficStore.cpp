/*
 * Keeps two integers in the preferences, each read as 0 until it is first stored.
 */
#include "platform/traffic/TrafficStore.h"

#include "platform/store/PreferenceStore.h"
#include "platform/store/Prefs.h"

namespace zd {

int TrafficStore::currency() { return prefs().getInt(currencyKey, 0); }

void TrafficStore::addCurrency(int amount) { prefs().setInt(currencyKey, currency() + amount); }

int TrafficStore::bestScore() { return prefs().getInt(bestScoreKey, 0); }

void TrafficStore::offerScore(int score) {
    // An equal score is not written again.
    if (score > bestScore()) prefs().setInt(bestScoreKey, score);
}

} // namespace zd
