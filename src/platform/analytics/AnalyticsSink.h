// Where custom analytics events end up. The game sends names only; a sink
// decides how to keep them (a JSON-lines file, memory for tests, nothing).
#pragma once

#include <string_view>

namespace zd::analytics {

class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    /// One event, already carrying its full name.
    virtual void customEvent(std::string_view name) = 0;
};

} // namespace zd::analytics
