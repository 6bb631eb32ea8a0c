/*
 * Takes each advert placement through loading, ready, showing and loading again. Loading is a
 * timestamp rather than a wait: load records when the placement will be ready, and earlyUpdate
 * compares that with the clock. earlyUpdate also ends an advert whose time is up, then hands the
 * listener the reports that the other methods only queue. Nothing loads before initialize, and one
 * advert shows at a time.
 */
#include "platform/ads/AdService.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace zd::ads {

AdService::AdService(AdsSettings settings) : _settings(std::move(settings)) {}

AdService* AdService::current() { return Engine::exists() ? Engine::current().system<AdService>() : nullptr; }

// Unscaled time keeps loading and adverts running while the game's time scale is zero; without an
// engine the clock stands at 0.
double AdService::now() const { return Engine::exists() ? Engine::current().time().unscaledTime : 0.0; }

void AdService::initialize(const std::string& gameId, bool testMode) {
    if (_initialized) {
        log::warning("Adverts: service already initialised as \"{}\"", _gameId);
        return;
    }
    _initialized = true;
    _gameId = gameId;
    _testMode = testMode;
    log::info("Adverts: initialised as \"{}\"{}", gameId, _settings.mode == AdsMode::Off ? " (adverts off)" : "");
    for (const auto& p : _settings.placements) load(p);
}

void AdService::load(const std::string& placement) {
    if (!_initialized) {
        queue(Report::Error, "load of \"" + placement + "\" before initialisation");
        return;
    }
    // With adverts off nothing is ever fetched, so nothing becomes ready.
    if (_settings.mode == AdsMode::Off) return;
    // A placement already ready or loading is left alone, so repeated calls do not push its ready
    // time back.
    if (_ready[placement] || _loading.count(placement)) return;
    _loading[placement] = readyTime(placement);
}

double AdService::readyTime(const std::string& placement) const {
    double at = now() + _settings.loadSeconds;
    // With a load time of 2 s and pacing of 60 s, an interstitial shown at 100 and loaded again at
    // 130 is ready at 160, not 132.
    if (placement == _settings.interstitialPlacement && _lastInterstitialShown)
        at = std::max(at, *_lastInterstitialShown + _settings.interstitialPacingSeconds);
    return at;
}

bool AdService::isReady(const std::string& placement) const {
    auto it = _ready.find(placement);
    return it != _ready.end() && it->second;
}

void AdService::show(const std::string& placement) {
    if (_showing) {
        queue(Report::Error, "\"" + placement + "\" asked while \"" + _showing->placement + "\" is on screen");
        return;
    }
    if (!isReady(placement)) {
        queue(Report::Error, "placement \"" + placement + "\" is not ready");
        return;
    }
    _ready[placement] = false;
    // Set before the presenter is called, which may ask for progress at once.
    _showing = Showing{placement, now()};
    if (placement == _settings.interstitialPlacement) _lastInterstitialShown = _showing->startedAt;
    queue(Report::Start, placement);
    if (_presenter) _presenter->present(*this, placement);
}

float AdService::shownSeconds() const { return _showing ? static_cast<float>(now() - _showing->startedAt) : 0.0f; }

float AdService::secondsLeft() const {
    return _showing ? std::max(0.0f, _settings.advertSeconds - shownSeconds()) : 0.0f;
}

bool AdService::canSkip() const { return _showing && shownSeconds() >= _settings.skippableAfter; }

bool AdService::skip() {
    if (!canSkip()) return false;
    end(ShowResult::Skipped);
    return true;
}

void AdService::fail(const std::string& reason) {
    if (!_showing) return;
    queue(Report::Error, reason);
    end(ShowResult::Failed);
}

void AdService::end(ShowResult result) {
    // Copied first, since the reset destroys the string that the report and the reload still need.
    std::string placement = _showing->placement;
    _showing.reset();
    if (_presenter) _presenter->dismiss();
    queue(Report::Finish, placement, result);
    // A shown placement is fetched again so the next request can be served.
    load(placement);
}

void AdService::queue(Report kind, std::string text, ShowResult result) {
    _reports.push_back({kind, std::move(text), result});
}

void AdService::earlyUpdate() {
    const double t = now();
    for (auto it = _loading.begin(); it != _loading.end();) {
        // The tiny margin keeps rounding from delaying a due placement by a frame.
        if (t + 1e-9 < it->second) {
            ++it;
            continue;
        }
        _ready[it->first] = true;
        queue(Report::Ready, it->first);
        it = _loading.erase(it);
    }
    // Checked after the loading loop, so the reload that end starts is looked at next frame at the
    // earliest.
    if (_showing && t - _showing->startedAt + 1e-9 >= _settings.advertSeconds) end(ShowResult::Finished);
    deliver();
}

void AdService::deliver() {
    // A report may lead to a new request (and new reports); those wait for the next frame.
    auto reports = std::move(_reports);
    _reports.clear();
    // Without a listener the taken reports are dropped, not kept for one that comes later.
    if (!_listener) return;
    for (auto& r : reports) {
        switch (r.kind) {
        case Report::Ready: _listener->onAdsReady(r.text); break;
        case Report::Error: _listener->onAdsDidError(r.text); break;
        case Report::Start: _listener->onAdsDidStart(r.text); break;
        case Report::Finish: _listener->onAdsDidFinish(r.text, r.result); break;
        }
    }
}

} // namespace zd::ads
