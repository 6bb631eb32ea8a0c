/*
 * Opens the event file and writes each event as a single JSON line. open() is the only way to get
 * a sink and returns an Error when the folder or file fails, so a constructed sink starts with an
 * open file that its destructor closes. customEvent() then builds, writes and flushes one line per
 * call.
 */
#include "platform/analytics/JsonLinesSink.h"

#include "platform/core/Log.h"

#include <fmt/chrono.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>

namespace zd::analytics {
namespace {

std::string utcTimestamp() {
    using namespace std::chrono;
    auto now = system_clock::now();
    // Keeps only the part below a second: 1234567 ms leaves 567, printed as three digits after the
    // seconds.
    auto ms = duration_cast<milliseconds>(now.time_since_epoch()) % 1000;
    return fmt::format("{:%Y-%m-%dT%H:%M:%S}.{:03d}Z", fmt::gmtime(system_clock::to_time_t(now)),
                       static_cast<int>(ms.count()));
}

} // namespace

Result<std::unique_ptr<JsonLinesSink>> JsonLinesSink::open(const std::filesystem::path& dataDir) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) return Error{fmt::format("cannot create {}: {}", dataDir.string(), ec.message())};
    auto path = dataDir / fileName;
    std::FILE* f = std::fopen(path.c_str(), "ab");
    if (!f) return Error{fmt::format("cannot open {}: {}", path.string(), std::strerror(errno))};
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<JsonLinesSink>(new JsonLinesSink(std::move(path), f));
}

JsonLinesSink::JsonLinesSink(std::filesystem::path path, std::FILE* file) : _path(std::move(path)), _file(file) {}

JsonLinesSink::~JsonLinesSink() {
    if (_file) std::fclose(_file);
}

void JsonLinesSink::customEvent(std::string_view name) {
    // The steady clock keeps uptime right when the system clock is changed.
    double uptime = std::chrono::duration<double>(std::chrono::steady_clock::now() - _opened).count();
    nlohmann::json line = {{"name", std::string(name)}, {"timestamp", utcTimestamp()}, {"uptime", uptime}};
    std::string text = line.dump() + "\n";
    bool ok = std::fwrite(text.data(), 1, text.size(), _file) == text.size() && std::fflush(_file) == 0;
    // Report a broken file once; analytics must never flood the log or stop the game.
    if (!ok && !_failed) {
        // Later events still attempt the write; only the log message is held back.
        _failed = true;
        log::error("Analytics: cannot write {}: {}", _path.string(), std::strerror(errno));
    }
}

} // namespace zd::analytics
