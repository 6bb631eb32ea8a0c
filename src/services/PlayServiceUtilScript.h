// The play-services facade (sign-in, achievements, leaderboard). No service
// stands behind it on this build: it remembers what was asked until a sign-in
// that never comes, and logs. One instance lives for the whole process.
#pragma once

#include "platform/core/Component.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace ZantorGames {

struct PlayServiceSettings {
    std::string leaderboardId = "zantor_drive_best_score";
};

class PlayServiceUtilScript : public zd::Component {
public:
    static PlayServiceUtilScript* instance();
    static PlayServiceSettings& settings();
    static bool isConnected() { return _isConnected; }

    std::string afterConnectActionName;
    std::string currentAchievementIdToUnlock;
    std::string currentLeaderboardNameToSubmitScore;
    int currentLeaderboardScoreToSubmit = 0;

    void awake() override;
    void onDestroy() override;

    void connect(std::function<void(bool)> callback);
    void connect(std::string_view action);
    /// The step after a sign-in: runs the waiting action, then forgets it.
    void connected();

    static void reportAchievement(std::string_view achievementId);
    static void submitScore(int score);
    static void showLeaderBoardsUI();
    static void showLeaderBoard();
    static void showAchievementsUI();

    /// Methods that `connected` can run by name.
    std::map<std::string, std::function<void()>, std::less<>> namedActions;

private:
    static bool _isConnected;
    static zd::Component*& current();
};

} // namespace ZantorGames
