// Folds the store's write-ahead log back into the database on a thread of its own,
// so no write on the game's thread ever waits for a checkpoint and its fsyncs.
#pragma once

#include "platform/core/Result.h"
#include "platform/store/Sqlite.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <semaphore>
#include <thread>

namespace zd {

class WalCheckpointer {
public:
    /// Opens its own connection to `file` and starts the thread. `writerMutex` is held
    /// by the writer around each commit; the thread takes it only to restart the log.
    static Result<std::unique_ptr<WalCheckpointer>> start(const std::filesystem::path& file, std::mutex& writerMutex);
    /// Runs a last full checkpoint, then stops the thread. The writer must be idle.
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    /// The writer reports each commit with the log's length in pages. Never blocks.
    void noteCommit(int logPages);
    /// Asks for a checkpoint soon; requests made while one is pending merge.
    void request();
    /// Checkpoints finished so far.
    uint64_t completed() const { return _completed.load(std::memory_order_relaxed); }

    /// Log pages after which a checkpoint is asked for.
    static constexpr int kCheckpointPages = 1000;

private:
    using Clock = std::chrono::steady_clock;

    WalCheckpointer(std::filesystem::path file, sqlite::DbHandle db, std::mutex& writerMutex);
    void run();
    /// True when the whole log was copied; `logPages` gets its length.
    bool checkpoint(int mode, int& logPages);
    /// True when the log was restarted (or had no need to be).
    bool restartLog(int logPages);

    /// How soon to try again when writes outran a checkpoint or gave no quiet moment.
    static constexpr std::chrono::milliseconds kRetry{10};
    /// How long the writer must have been idle before the log is restarted under its lock.
    static constexpr std::chrono::milliseconds kQuiet{5};
    /// Shorter logs are not worth a restart (it costs an fsync).
    static constexpr int kRestartPages = 256;

    std::filesystem::path _file;
    sqlite::DbHandle _db;
    std::mutex& _writerMutex;
    // Writer-side bookkeeping, touched under the writer's mutex only.
    int _lastLogPages = 0;
    int _pagesAtLastRequest = 0;
    std::atomic<Clock::rep> _lastCommit{0};
    std::counting_semaphore<> _wake{0};
    std::atomic<bool> _pending{false};
    std::atomic<bool> _stop{false};
    std::atomic<uint64_t> _completed{0};
    std::thread _thread;
};

} // namespace zd
