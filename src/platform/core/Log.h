// The engine's log: one place every subsystem reports to, over spdlog.
// Tests capture it to check that an expected error was reported.
#pragma once

#include <fmt/format.h>

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace zd {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

namespace log {

void write(LogLevel level, std::string_view text);

template <typename... Args> void info(fmt::format_string<Args...> f, Args&&... args) {
    write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args> void warning(fmt::format_string<Args...> f, Args&&... args) {
    write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args> void error(fmt::format_string<Args...> f, Args&&... args) {
    write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
}

/// Silences the console (for benchmarks and noisy tests); capture still works.
void setQuiet(bool quiet);

} // namespace log

/// While alive, every log line is also kept here (thread-safe). Nested captures all see lines.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> lines() const;
    /// True when some line of at least `level` contains `needle`.
    bool contains(std::string_view needle, LogLevel level = LogLevel::Info) const;
    size_t count(LogLevel level) const;
    void clear();

    void push(LogLevel level, std::string_view text);

private:
    mutable std::mutex _mutex;
    std::vector<LogLine> _lines;
};

} // namespace zd
