// The bridge to the device's native dialogs and sharing. The desktop build has
// none of these, so every call returns at once without effect.
#pragma once

#include <string_view>

namespace ZantorGames {

class NativeFunctions {
public:
    static void showAlert(std::string_view /*title*/, std::string_view /*text*/) {}
    static void shareScreenshot(std::string_view /*caption*/, std::string_view /*message*/) {}
    static void shareScreenshotToFacebook(std::string_view /*caption*/, std::string_view /*message*/) {}
};

} // namespace ZantorGames
