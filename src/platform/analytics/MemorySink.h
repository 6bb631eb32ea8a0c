// Keeps events in memory, in order: for headless checks and tests that read
// back what the game sent.
#pragma once

#include "platform/analytics/AnalyticsSink.h"

#include <string>
#include <vector>

namespace zd::analytics {

class MemorySink final : public AnalyticsSink {
public:
    void customEvent(std::string_view name) override { _events.emplace_back(name); }
    const std::vector<std::string>& events() const { return _events; }
    void clear() { _events.clear(); }

private:
    std::vector<std::string> _events;
};

} // namespace zd::analytics
