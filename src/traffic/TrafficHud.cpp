/*
 * Copies the current player's run into the texts each frame and rewrites a text only when its
 * whole number changes. Near misses arrive as events instead: the handler fills the pop-up and
 * sets its remaining time, which update then counts down and turns into a fade. Without a current
 * player nothing is refreshed, and the pop-up's time stands still too.
 */
#include "traffic/TrafficHud.h"

#include "data/Enums.h"
#include "data/PlayerModel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/traffic/TrafficPlayer.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>

namespace ZantorGames {

namespace {
// Short texts stay in the string's own buffer: the display does not allocate per frame.
void put(const zd::Ref<zd::Text>& text, int& shown, int value, const char* format) {
    auto* t = text.get();
    // The remembered values start at -1, so a first value of 0 is still written.
    if (!t || shown == value) return;
    shown = value;
    char buffer[32];
    // At most 31 characters are written and longer text is cut off; the returned end marks the
    // length, so no terminator is needed.
    auto end = fmt::format_to_n(buffer, sizeof buffer - 1, fmt::runtime(format), value).out;
    t->text.assign(buffer, end);
}
} // namespace

void TrafficHud::onEnable() {
    _nearMissLink = zd::TrafficPlayer::nearMissed().subscribe([this](int points, bool opposite) {
        auto* popup = nearMissPopup.get();
        if (!popup) return;
        char buffer[32];
        auto end = fmt::format_to_n(buffer, sizeof buffer - 1, "{} +{}", opposite ? "RISKY PASS" : "NEAR MISS", points).out;
        popup->text.assign(buffer, end);
        popup->gameObject().setActive(true);
        // A new near miss during the fade replaces the text and starts the full time again.
        _popupLeft = popupTime;
    });
}

void TrafficHud::onDisable() { _nearMissLink.reset(); }

void TrafficHud::update() {
    auto* player = zd::TrafficPlayer::current();
    if (!player) return;
    const bool miles = PlayerModel::instance().kmMile() == Enums::SpeedType::MILE;
    put(scoreText, _shownScore, int(player->run.score), "{}");
    // Fractions are dropped after the conversion: 100 km/h gives 62.1 and shows 62 mph.
    put(speedText, _shownSpeed, int(player->speedKmh() * (miles ? 0.621371f : 1.0f)), miles ? "{} mph" : "{} km/h");
    put(distanceText, _shownMetres, int(player->run.distance * 1000), "{} m");
    if (auto* wrong = wrongSidePopup.get()) {
        const bool on = player->playing && player->onWrongSide();
        if (wrong->gameObject().activeSelf() != on) wrong->gameObject().setActive(on);
    }
    if (_popupLeft > 0) {
        _popupLeft -= zd::Time::deltaTime();
        if (auto* popup = nearMissPopup.get()) {
            // Opaque for the first half of its time, then fading evenly: with 1.2 s in all, alpha
            // is 1 down to 0.6 s left and 0.5 at 0.3 s.
            popup->color.a = std::clamp(_popupLeft / (popupTime * 0.5f), 0.0f, 1.0f);
            if (_popupLeft <= 0) popup->gameObject().setActive(false);
        }
    }
}

} // namespace ZantorGames
