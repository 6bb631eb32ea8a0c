// The local advertising service: initialised once with the game's identifier,
// it loads named placements (ready after a short simulated fetch), shows them
// as full-screen house adverts of a few seconds and reports readiness, errors,
// starts and finishes to its listener. Time is the engine's unscaled clock, so
// adverts run through a paused game and tests run them in milliseconds.
#pragma once

#include "platform/ads/AdPresenter.h"
#include "platform/ads/AdsListener.h"
#include "platform/ads/AdsSettings.h"
#include "platform/core/EngineSystem.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zd::ads {

class AdService final : public EngineSystem {
public:
    explicit AdService(AdsSettings settings = {});

    /// The service of the current engine, or nullptr when it has none.
    static AdService* current();

    const AdsSettings& settings() const { return _settings; }
    void setMode(AdsMode mode) { _settings.mode = mode; }
    AdsMode mode() const { return _settings.mode; }

    void setListener(AdsListener* listener) { _listener = listener; }
    AdsListener* listener() const { return _listener; }
    void setPresenter(AdPresenter* presenter) { _presenter = presenter; }
    /// The service keeps this presenter for its own life.
    void adoptPresenter(std::unique_ptr<AdPresenter> presenter) {
        _ownedPresenter = std::move(presenter);
        _presenter = _ownedPresenter.get();
    }

    /// Starts loading every configured placement. A second call only logs.
    void initialize(const std::string& gameId, bool testMode);
    bool isInitialized() const { return _initialized; }
    const std::string& gameId() const { return _gameId; }
    bool testMode() const { return _testMode; }

    /// Starts loading one placement (no-op when it is loaded or loading).
    void load(const std::string& placement);
    bool isReady(const std::string& placement) const;
    /// Shows a ready placement; otherwise reports an error.
    void show(const std::string& placement);

    bool isShowing() const { return _showing.has_value(); }
    /// Placement on screen; empty when none.
    std::string showingPlacement() const { return _showing ? _showing->placement : std::string(); }
    /// Real seconds the current advert has been on screen.
    float shownSeconds() const;
    float secondsLeft() const;
    bool canSkip() const;
    /// The player's skip; false (and nothing happens) before the skip is allowed.
    bool skip();
    /// Ends the current advert as failed (the card could not be shown).
    void fail(const std::string& reason);

    void earlyUpdate() override;

private:
    enum class Report { Ready, Error, Start, Finish };
    struct Pending {
        Report kind;
        std::string text;
        ShowResult result = ShowResult::Finished;
    };
    struct Showing {
        std::string placement;
        double startedAt;
    };
    double now() const;
    /// When a load of `placement` started now may finish: the fetch time, and for the interstitial its pacing.
    double readyTime(const std::string& placement) const;
    void queue(Report kind, std::string text, ShowResult result = ShowResult::Finished);
    void end(ShowResult result);
    void deliver();

    AdsSettings _settings;
    AdsListener* _listener = nullptr;
    AdPresenter* _presenter = nullptr;
    std::unique_ptr<AdPresenter> _ownedPresenter;
    bool _initialized = false;
    bool _testMode = false;
    std::string _gameId;
    std::map<std::string, double> _loading; ///< placement -> real time it becomes ready
    std::map<std::string, bool> _ready;
    std::optional<Showing> _showing;
    std::optional<double> _lastInterstitialShown; ///< real time the last interstitial went on screen
    std::vector<Pending> _reports;
};

} // namespace zd::ads
