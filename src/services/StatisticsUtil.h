// Every analytics event of the game passes here: the name gets the common
// prefix and goes to the engine's analytics service as a custom event.
#pragma once

#include <string>
#include <string_view>

namespace ZantorGames {

class StatisticsUtil {
public:
    static constexpr const char* prefix = "2020_";
    static constexpr const char* platform = "android";

    /// Sends "2020_android_" + name.
    static void trackEvent(std::string_view name);
    /// The name as it is sent.
    static std::string fullName(std::string_view name);
    /// The analytics layer needs no set-up of its own.
    static void init() {}
};

} // namespace ZantorGames
