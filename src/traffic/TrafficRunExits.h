// The two ways out of a traffic run as the game takes them: the run's score is
// offered as the profile's best, then the pre-loader changes scene.
#pragma once

namespace ZantorGames {

struct TrafficRunExits {
    /// To the garage; `withAd` lets the pre-loader show an advert.
    static void mainMenu(bool withAd);
    /// The same traffic scene again.
    static void restart();
    /// The running player's score as the profile's and the package's best.
    static void keepBestScore();
};

} // namespace ZantorGames
