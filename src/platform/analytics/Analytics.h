// The process-wide analytics door: events go to the installed sink, or nowhere
// when analytics is off. Fire-and-forget; a failing sink never stops the game.
#pragma once

#include "platform/analytics/AnalyticsSink.h"

#include <memory>
#include <string_view>

namespace zd::analytics {

class Analytics {
public:
    /// Replaces the sink; nullptr turns analytics off.
    static void setSink(std::unique_ptr<AnalyticsSink> sink);
    static AnalyticsSink* sink();
    static bool enabled() { return sink() != nullptr; }
    static void customEvent(std::string_view name);

private:
    static std::unique_ptr<AnalyticsSink>& slot();
};

} // namespace zd::analytics
