// Appends each event to a file as one JSON object a line: its full name, the
// wall-clock time in UTC and the seconds since the sink opened. Each line is
// flushed at once so a crash loses at most the event being written.
#pragma once

#include "platform/analytics/AnalyticsSink.h"
#include "platform/core/Result.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace zd::analytics {

class JsonLinesSink final : public AnalyticsSink {
public:
    /// Opens (creating folders) `dataDir`/analytics.jsonl for appending.
    static Result<std::unique_ptr<JsonLinesSink>> open(const std::filesystem::path& dataDir);
    ~JsonLinesSink() override;

    void customEvent(std::string_view name) override;
    const std::filesystem::path& path() const { return _path; }

    static constexpr const char* fileName = "analytics.jsonl";

private:
    JsonLinesSink(std::filesystem::path path, std::FILE* file);

    std::filesystem::path _path;
    std::FILE* _file;
    std::chrono::steady_clock::time_point _opened = std::chrono::steady_clock::now();
    bool _failed = false;
};

} // namespace zd::analytics
