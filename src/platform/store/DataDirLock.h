// One game process per data folder: two would each keep their own cache of the save
// and the second to write would undo the first's purchases. The lock is the kernel's,
// so it goes with the process however it ends.
#pragma once

#include "platform/core/Result.h"

#include <filesystem>
#include <memory>

namespace zd {

class DataDirLock {
public:
    /// Takes the folder's lock without waiting; an error names the folder (and the
    /// holder's process id when known) when another process has it.
    static Result<std::unique_ptr<DataDirLock>> acquire(const std::filesystem::path& dataDir);
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

private:
    explicit DataDirLock(int fd) : _fd(fd) {}
    int _fd;
};

} // namespace zd
