/*
 * Keeps one request waiting for a sign-in. The static calls find the live instance and, while not
 * connected, note the action's name and its data there. connected then picks the action by that
 * name, runs it and empties the slot. Requests made with no live instance are dropped.
 */
#include "services/PlayServiceUtilScript.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/store/Prefs.h"

namespace ZantorGames {

bool PlayServiceUtilScript::_isConnected = false;

// Returns a reference to the pointer itself, so awake and onDestroy can assign through it.
zd::Component*& PlayServiceUtilScript::current() {
    static zd::Component* c = nullptr;
    return c;
}

// The cast holds because awake is the only place that stores a non-null pointer, and it stores
// this.
PlayServiceUtilScript* PlayServiceUtilScript::instance() { return static_cast<PlayServiceUtilScript*>(current()); }

PlayServiceSettings& PlayServiceUtilScript::settings() {
    static PlayServiceSettings s;
    return s;
}

void PlayServiceUtilScript::awake() {
    // A second copy leaves before it registers anything, so the first instance and its waiting
    // request stay untouched.
    if (current() && current() != this) {
        zd::GameObject::destroy(&gameObject());
        return;
    }
    current() = this;
    zd::GameObject::dontDestroyOnLoad(&gameObject());
    // The keys are what connect(action) must be given; connected logs a warning for a name not
    // found here.
    namedActions["showLeaderBoardsUI"] = [] { showLeaderBoardsUI(); };
    namedActions["showLeaderBoard"] = [] { showLeaderBoard(); };
    namedActions["showAchievementsUI"] = [] { showAchievementsUI(); };
}

void PlayServiceUtilScript::onDestroy() {
    // A duplicate being destroyed must not clear the pointer to the instance that stays.
    if (current() == this) current() = nullptr;
}

void PlayServiceUtilScript::connect(std::function<void(bool)> /*callback*/) { zd::log::info("Check out later"); }

void PlayServiceUtilScript::connect(std::string_view action) { afterConnectActionName = action; }

void PlayServiceUtilScript::connected() {
    // The name alone is not enough: an unlock needs an id and a submit needs a score above zero.
    // Otherwise the name falls through to the lookup in namedActions.
    if (afterConnectActionName == "UnlockAchievement" && !currentAchievementIdToUnlock.empty()) {
        reportAchievement(currentAchievementIdToUnlock);
    } else if (afterConnectActionName == "SubmitScore" && currentLeaderboardScoreToSubmit > 0) {
        submitScore(currentLeaderboardScoreToSubmit);
    } else if (!afterConnectActionName.empty()) {
        auto it = namedActions.find(afterConnectActionName);
        if (it != namedActions.end())
            it->second();
        else
            zd::log::warning("PlayServiceUtilScript has no action \"{}\"", afterConnectActionName);
    }
    // Emptied whichever branch ran, so a second call finds no name and runs nothing.
    afterConnectActionName.clear();
    currentAchievementIdToUnlock.clear();
    currentLeaderboardNameToSubmitScore.clear();
    currentLeaderboardScoreToSubmit = 0;
    zd::log::info("NativeController.trackEvent(play_services_player_connected);");
}

void PlayServiceUtilScript::reportAchievement(std::string_view achievementId) {
    auto* self = instance();
    if (!self) return;
    // Each achievement has its own key; a nonzero value there ends the call before anything is
    // queued.
    if (zd::prefs().getInt(std::string("achievement_reported_") + std::string(achievementId), 0) != 0) return;
    if (isConnected()) {
        zd::log::info("Check out later");
        zd::log::info("NativeController.trackEvent(play_services_report_achievement);");
        return;
    }
    // There is one action name for all requests, so the latest wins: a score submitted after this
    // keeps the id but changes the name, and connected then handles only the score.
    self->currentAchievementIdToUnlock = achievementId;
    self->afterConnectActionName = "UnlockAchievement";
    zd::log::info("NativeController.trackEventplay_services_achievement_connect);");
}

void PlayServiceUtilScript::submitScore(int score) {
    auto* self = instance();
    if (!self) return;
    if (isConnected()) {
        zd::log::info("Check out later");
        return;
    }
    self->currentLeaderboardNameToSubmitScore = settings().leaderboardId;
    self->currentLeaderboardScoreToSubmit = score;
    self->afterConnectActionName = "SubmitScore";
    zd::log::info("NativeController.trackEvent(play_services_submit_score_connect);");
}

void PlayServiceUtilScript::showLeaderBoardsUI() {
    zd::log::info("Check out later");
    zd::log::info("NativeController.trackEvent(play_services_show_leaderboard);");
}

void PlayServiceUtilScript::showLeaderBoard() { showLeaderBoardsUI(); }

void PlayServiceUtilScript::showAchievementsUI() {
    zd::log::info("Check out later");
    zd::log::info("NativeController.trackEvent(play_services_show_achievements);");
}

} // namespace ZantorGames
