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
    /// True when the writer should start the log over itself: this thread asked it to,
    /// or fell behind (a machine busy with other work) and the log passed its hard limit.
    bool catchUpWanted() const { return _overLimit || _catchUpAsked.load(std::memory_order_relaxed); }
    /// On the writer's thread, under its mutex, with its connection: copies the rest of
    /// the log and starts it over without an fsync (this thread syncs soon after).
    void catchUp(sqlite3* writerDb);
    /// Checkpoints finished so far.
    uint64_t completed() const { return _completed.load(std::memory_order_relaxed); }

    /// Log pages after which a checkpoint is asked for.
    static constexpr int kCheckpointPages = 500;
    /// Past this (about 12 MB) the writer starts the log over itself.
    static constexpr int kHardPages = 3000;

private:
    using Clock = std::chrono::steady_clock;

    WalCheckpointer(std::filesystem::path file, sqlite::DbHandle db, std::mutex& writerMutex);
    void run();
    /// True when the whole log was copied; `logPages` gets its length.
    bool checkpoint(int mode, int& logPages);
    /// True when the log was restarted (or had no need to be).
    bool restartLog(int logPages);
    /// One commit on `db`, which starts a fully copied log over; false when it failed.
    bool commitRestart(sqlite3* db);
    /// Copies the last pages and starts the log over on `db`, skipping the fsyncs; see the .cpp.
    bool restartUnsynced(sqlite3* db);
    /// The same on this thread's connection with the writer held, then the fsyncs; when
    /// the writer is busy, asks it to do the restart itself.
    void restartUnderPressure();
    void syncFiles();
    void syncFile(const std::filesystem::path& path);
    /// Logs a failure when checkpoints start failing and a line when they recover, nothing in between.
    void noteCheckpointResult(bool ok);

    /// How soon to try again when writes outran a checkpoint or gave no quiet moment.
    static constexpr std::chrono::milliseconds kRetry{10};
    /// While the disk refuses checkpoints (read-only, full), trying is slower.
    static constexpr std::chrono::milliseconds kFailingRetry{1000};
    /// How often an idle thread looks for a log left behind by writes that stopped.
    static constexpr std::chrono::milliseconds kTidy{200};
    /// A log file this small after a restart needs no further cut.
    static constexpr std::uintmax_t kSmallLogBytes = 64 * 1024;
    /// How long the writer must have been idle before a long log is restarted under its lock...
    static constexpr std::chrono::milliseconds kQuiet{5};
    /// ...and before a short one is (then only to cut the file down).
    static constexpr std::chrono::milliseconds kIdle{250};
    /// Logs at least this long are restarted in the first pause.
    static constexpr int kRestartPages = 256;
    /// A log this long that a checkpoint could not catch up with is started over under the writer's lock.
    static constexpr int kPressurePages = 500;

    std::filesystem::path _file;
    sqlite::DbHandle _db;
    std::mutex& _writerMutex;
    // Writer-side bookkeeping, touched under the writer's mutex only.
    int _lastLogPages = 0;
    int _pagesAtLastRequest = 0;
    std::atomic<Clock::rep> _lastCommit{0};
    std::counting_semaphore<> _wake{0};
    std::atomic<bool> _pending{false};
    std::atomic<bool> _unsettled{false}; ///< commits since the log was last left short and cut
    std::atomic<bool> _syncPending{false}; ///< the writer restarted the log unsynced
    std::atomic<int> _logPages{0};         ///< the log's length at the writer's last commit
    std::atomic<bool> _catchUpAsked{false}; ///< the writer held its mutex when this thread wanted it
    bool _overLimit = false;               ///< writer side, like the counters above
    std::atomic<bool> _stop{false};
    std::atomic<uint64_t> _completed{0};
    bool _failing = false; ///< checkpoint thread only
    std::thread _thread;
};

} // namespace zd
