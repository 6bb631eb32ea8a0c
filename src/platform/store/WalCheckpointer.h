// Folds the store's write-ahead log back into the database on a thread of its own,
// so no write on the game's thread ever waits for a checkpoint and its fsyncs.
#pragma once

#include "platform/core/Result.h"
#include "platform/store/Sqlite.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <semaphore>
#include <thread>

namespace zd {

class WalCheckpointer {
public:
    /// Opens its own connection to `file` and starts the thread.
    static Result<std::unique_ptr<WalCheckpointer>> start(const std::filesystem::path& file);
    /// Runs a last full checkpoint, then stops the thread. The writer must be idle.
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    /// Asks for a checkpoint soon. Never blocks; requests made while one is pending merge.
    void request();
    /// Checkpoints finished so far.
    uint64_t completed() const { return _completed.load(std::memory_order_relaxed); }

private:
    WalCheckpointer(std::filesystem::path file, sqlite::DbHandle db);
    void run();
    void checkpoint(int mode);

    std::filesystem::path _file;
    sqlite::DbHandle _db;
    std::counting_semaphore<> _wake{0};
    std::atomic<bool> _pending{false};
    std::atomic<bool> _stop{false};
    std::atomic<uint64_t> _completed{0};
    std::thread _thread;
};

} // namespace zd
