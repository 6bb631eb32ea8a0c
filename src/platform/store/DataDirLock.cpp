/*
 * Takes an exclusive flock on a file in the data folder and holds it for as long as the object
 * lives. acquire() opens the file, tries the lock without waiting and, on success, writes its
 * process id there. When the lock is taken, holderOf() reads that id back for the error message.
 */
#include "platform/store/DataDirLock.h"

#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>

namespace zd {
namespace {

constexpr const char* kLockFile = "zantor-drive.lock";

std::string holderOf(int fd) {
    char text[32] = {};
    ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return {};
    std::string pid(text, size_t(n));
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
    // Anything but digits gives an empty string, so the message leaves the process out rather than
    // print junk.
    return pid.find_first_not_of("0123456789") == std::string::npos ? pid : std::string();
}

} // namespace

Result<std::unique_ptr<DataDirLock>> DataDirLock::acquire(const std::filesystem::path& dataDir) {
    const std::filesystem::path file = dataDir / kLockFile;
    // O_CLOEXEC matters because a flock belongs to the open file: a program started from the game
    // would otherwise inherit it and keep the folder locked.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return Error{fmt::format("cannot open the lock {}: {}", file.string(), std::strerror(errno))};
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Kept at once, since the pread and close below may overwrite errno.
        const int err = errno;
        const std::string pid = err == EWOULDBLOCK ? holderOf(fd) : std::string();
        ::close(fd);
        if (err != EWOULDBLOCK) return Error{fmt::format("cannot lock {}: {}", file.string(), std::strerror(err))};
        return Error{fmt::format("data folder {} is in use by another game{}; close it or pass another --data-dir",
                                 dataDir.string(), pid.empty() ? "" : " (process " + pid + ")")};
    }
    // The holder's id is only for the message above; the lock itself is what counts.
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Truncating first stops a longer old id from showing through: 99 written over 12345 would
    // leave "45" on a second line.
    if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, pid.data(), pid.size(), 0);
    return std::unique_ptr<DataDirLock>(new DataDirLock(fd));
}

// Closing the descriptor releases the lock; the file itself stays in the folder.
DataDirLock::~DataDirLock() { ::close(_fd); }

} // namespace zd
