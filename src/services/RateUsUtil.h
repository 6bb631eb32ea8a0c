// The rate-the-game dialog; there is no store page to rate on this build.
#pragma once

namespace ZantorGames {

class RateUsUtil {
public:
    static void showDialog() {}
};

} // namespace ZantorGames
