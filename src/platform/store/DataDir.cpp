/*
 * Picks the data directory, makes it absolute, creates it and proves it can be written.
 * resolveDataDir() runs these steps in order and stops at the first failure, with a message that
 * names the directory once one is chosen. Nothing is remembered between calls, so the caller has
 * to keep the returned path.
 */
#include "platform/store/DataDir.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <system_error>

namespace zd {
namespace {

namespace fs = std::filesystem;

// An empty variable counts as unset, as the XDG rules say.
std::optional<std::string> env(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}

Result<fs::path> chooseDataDir(const std::optional<std::string>& cliDataDir) {
    // The first non-empty source wins, and an empty argument counts as not given. With only
    // HOME=/home/me set, the result is /home/me/.local/share/zantor-drive.
    if (cliDataDir && !cliDataDir->empty()) return fs::path(*cliDataDir);
    if (auto dir = env("ZANTOR_DATA_DIR")) return fs::path(*dir);
    if (auto dir = env("XDG_DATA_HOME")) return fs::path(*dir) / "zantor-drive";
    if (auto home = env("HOME")) return fs::path(*home) / ".local" / "share" / "zantor-drive";
    return Error{"no data directory: pass --data-dir or set ZANTOR_DATA_DIR (HOME is not set either)"};
}

// Permission bits do not tell (root ignores them, read-only mounts do not show): try it.
Result<void> probeWritable(const fs::path& dir) {
    fs::path probe = dir / fmt::format(".write-probe-{}", ::getpid());
    // O_EXCL refuses a file that already exists, so the unlink below removes only what this call
    // created.
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) return Error{std::strerror(errno)};
    ::close(fd);
    ::unlink(probe.c_str());
    return {};
}

} // namespace

Result<fs::path> resolveDataDir(const std::optional<std::string>& cliDataDir) {
    auto chosen = chooseDataDir(cliDataDir);
    if (!chosen) return chosen;
    std::error_code ec;
    fs::path dir = fs::absolute(*chosen, ec);
    // An absolute path keeps its meaning if the working directory changes later; if it cannot be
    // worked out, the path is used as given.
    if (ec) dir = *chosen;
    // A directory that already exists is not an error here.
    fs::create_directories(dir, ec);
    if (ec) return Error{fmt::format("data directory {} cannot be created: {}", dir.string(), ec.message())};
    if (!fs::is_directory(dir)) return Error{fmt::format("data directory {} is not a directory", dir.string())};
    if (auto r = probeWritable(dir); !r)
        return Error{fmt::format("data directory {} cannot be written: {}", dir.string(), r.error())};
    return dir;
}

} // namespace zd
