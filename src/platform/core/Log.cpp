/*
 * Sends each log line first to the live LogCapture objects and then, unless quiet is set, to a
 * colored spdlog logger on stderr. Captures add themselves to a global list on construction and
 * leave it on destruction. One global mutex guards that list, and each capture has its own mutex
 * for its lines.
 */
#include "platform/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>

namespace zd {
namespace {

std::mutex gCaptureMutex;
std::vector<LogCapture*> gCaptures;
std::atomic<bool> gQuiet{false};

spdlog::logger& logger() {
    // stderr keeps stdout free for the programs that print results there.
    static std::shared_ptr<spdlog::logger> instance = [] {
        auto l = spdlog::stderr_color_mt("zd");
        l->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        return l;
    }();
    return *instance;
}

} // namespace

namespace log {

void write(LogLevel level, std::string_view text) {
    {
        // Held across the pushes, so a capture cannot finish its destructor while a line is being
        // added to it. The order is this mutex first, then the capture's own.
        std::lock_guard lock(gCaptureMutex);
        for (auto* c : gCaptures) c->push(level, text);
    }
    if (gQuiet.load(std::memory_order_relaxed)) return;
    switch (level) {
    // The text goes in as an argument, not as the format, so braces inside a message are printed
    // as they are.
    case LogLevel::Info: logger().info("{}", text); break;
    case LogLevel::Warning: logger().warn("{}", text); break;
    case LogLevel::Error: logger().error("{}", text); break;
    }
}

void setQuiet(bool quiet) { gQuiet = quiet; }

} // namespace log

LogCapture::LogCapture() {
    std::lock_guard lock(gCaptureMutex);
    gCaptures.push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard lock(gCaptureMutex);
    gCaptures.erase(std::remove(gCaptures.begin(), gCaptures.end(), this), gCaptures.end());
}

void LogCapture::push(LogLevel level, std::string_view text) {
    std::lock_guard lock(_mutex);
    _lines.push_back({level, std::string(text)});
}

std::vector<LogLine> LogCapture::lines() const {
    std::lock_guard lock(_mutex);
    return _lines;
}

bool LogCapture::contains(std::string_view needle, LogLevel level) const {
    std::lock_guard lock(_mutex);
    return std::any_of(_lines.begin(), _lines.end(), [&](const LogLine& l) {
        // Relies on the enum order Info < Warning < Error: asking for Warning also matches Error
        // lines.
        return l.level >= level && l.text.find(needle) != std::string::npos;
    });
}

// Counts lines of exactly this level, unlike contains, which takes the level as a minimum.
size_t LogCapture::count(LogLevel level) const {
    std::lock_guard lock(_mutex);
    return std::count_if(_lines.begin(), _lines.end(), [&](const LogLine& l) { return l.level == level; });
}

void LogCapture::clear() {
    std::lock_guard lock(_mutex);
    _lines.clear();
}

} // namespace zd
