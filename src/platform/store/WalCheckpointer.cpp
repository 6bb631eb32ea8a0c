#include "platform/store/WalCheckpointer.h"

#include "platform/core/Log.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zd {

Result<std::unique_ptr<WalCheckpointer>> WalCheckpointer::start(const std::filesystem::path& file,
                                                                 std::mutex& writerMutex) {
    auto db = sqlite::connect(file);
    if (!db) return Error{"prefs: checkpoint connection: " + db.error()};
    // NORMAL keeps the checkpoint's fsyncs, so a power cut after it cannot tear the database.
    if (auto r = sqlite::exec(db->get(), "PRAGMA synchronous=NORMAL"); !r)
        return Error{"prefs: checkpoint connection: " + sqlite::failureReason(db->get(), r.error())};
    sqlite3_wal_autocheckpoint(db->get(), 0);
    sqlite3_busy_timeout(db->get(), 1000);
    return std::unique_ptr<WalCheckpointer>(new WalCheckpointer(file, std::move(*db), writerMutex));
}

WalCheckpointer::WalCheckpointer(std::filesystem::path file, sqlite::DbHandle db, std::mutex& writerMutex)
    : _file(std::move(file)), _db(std::move(db)), _writerMutex(writerMutex), _thread([this] { run(); }) {}

WalCheckpointer::~WalCheckpointer() {
    _stop.store(true);
    _wake.release();
    _thread.join();
}

void WalCheckpointer::noteCommit(int logPages) {
    _lastCommit.store(Clock::now().time_since_epoch().count(), std::memory_order_relaxed);
    _unsettled.store(true, std::memory_order_release);
    if (logPages < _lastLogPages) _pagesAtLastRequest = 0; // the log started over
    _lastLogPages = logPages;
    _logPages.store(logPages, std::memory_order_relaxed);
    if (logPages >= kHardPages) _overLimit = true;
    if (logPages - _pagesAtLastRequest >= kCheckpointPages) {
        _pagesAtLastRequest = logPages;
        request();
    }
}

void WalCheckpointer::request() {
    if (!_pending.exchange(true, std::memory_order_acq_rel)) _wake.release();
}

void WalCheckpointer::run() {
    bool retry = false;
    for (;;) {
        // Copying all of the log cannot happen while writes keep coming, so after a
        // checkpoint that was outrun, try again until one lands in a pause. Without a
        // request, a look now and then finds the writes that stopped short of one.
        const bool woken = _wake.try_acquire_for(retry ? (_failing ? kFailingRetry : kRetry) : kTidy);
        if (_stop.load()) break;
        if (_syncPending.exchange(false, std::memory_order_acq_rel)) syncFiles();
        if (!woken && !retry && !_unsettled.load(std::memory_order_acquire)) continue;
        _pending.store(false, std::memory_order_release);
        // A long log means writes are streaming in: a checkpoint of its own would be outrun.
        if (_logPages.load(std::memory_order_relaxed) >= kPressurePages) {
            restartUnderPressure();
            retry = true;
            continue;
        }
        int logPages = 0;
        // PASSIVE takes no writer lock: it copies what it can while writes go on.
        bool copiedAll = checkpoint(SQLITE_CHECKPOINT_PASSIVE, logPages);
        if (!copiedAll && logPages >= kPressurePages) {
            restartUnderPressure();
            retry = true; // what came in meanwhile is tidied once the writes pause
            continue;
        }
        retry = !copiedAll || !restartLog(logPages);
        if (!retry) _unsettled.store(false, std::memory_order_release);
    }
    // At close nobody writes, so the log can be emptied and cut to zero length.
    int logPages = 0;
    checkpoint(SQLITE_CHECKPOINT_TRUNCATE, logPages);
}

bool WalCheckpointer::checkpoint(int mode, int& logPages) {
    int copied = 0;
    int rc = sqlite3_wal_checkpoint_v2(_db.get(), nullptr, mode, &logPages, &copied);
    if (rc == SQLITE_OK) {
        _completed.fetch_add(1, std::memory_order_relaxed);
        noteCheckpointResult(true);
        return copied >= logPages;
    }
    // Busy is the writer at work; anything else (a read-only file, a full disk) is said once, not each retry.
    if (rc != SQLITE_BUSY) noteCheckpointResult(false);
    return false;
}

void WalCheckpointer::noteCheckpointResult(bool ok) {
    if (ok) {
        if (_failing) log::info("prefs: checkpoints of {} work again", _file.string());
        _failing = false;
        return;
    }
    if (!_failing) log::warning("prefs: checkpoint of {} failed: {}", _file.string(), sqlite3_errmsg(_db.get()));
    _failing = true;
}

// Once all of the log is in the database, the next transaction writes the log from
// its start again (and cuts the file down, on this connection). Doing that commit
// here, while the game is not writing, keeps it off the game's thread.
bool WalCheckpointer::restartLog(int logPages) {
    // Empty, or only the restart commit itself, in a file that was cut down with it.
    std::error_code ec;
    const auto walBytes = std::filesystem::file_size(_file.string() + "-wal", ec);
    if (logPages <= 1 && (ec || walBytes <= kSmallLogBytes)) return true;
    // A long log is worth starting over in any pause; a short one waits until the
    // writes have stopped, so a slider being dragged does not cost a restart a frame.
    auto sinceCommit = Clock::now() - Clock::time_point(Clock::duration(_lastCommit.load(std::memory_order_relaxed)));
    if (sinceCommit < (logPages >= kRestartPages ? kQuiet : kIdle)) return false;
    // The file is cut down only once the writes have stopped: while they come in pauses,
    // writing over its old pages is cheaper than growing it again.
    const bool cut = sinceCommit >= kIdle;
    bool restarted;
    {
        std::unique_lock lock(_writerMutex, std::try_to_lock);
        if (!lock) return false;
        // As under pressure, the writer is held only while pages are copied, never for an fsync.
        if (cut) (void)sqlite::exec(_db.get(), "PRAGMA journal_size_limit=0");
        restarted = restartUnsynced(_db.get());
        if (cut) (void)sqlite::exec(_db.get(), "PRAGMA journal_size_limit=-1");
        if (restarted) _logPages.store(1, std::memory_order_relaxed);
    }
    // A disk that refuses the commit refuses the game's writes too, and the store says so;
    // trying again before the next write would not help.
    if (!restarted) return true;
    syncFiles();
    const auto after = std::filesystem::file_size(_file.string() + "-wal", ec);
    return ec || after <= kSmallLogBytes;
}

// Rewriting the user version with its own value is the smallest real commit: one page.
bool WalCheckpointer::commitRestart(sqlite3* db) {
    auto version = sqlite::queryText(db, "PRAGMA user_version");
    if (!version) return false;
    return bool(sqlite::exec(db, ("PRAGMA user_version = " + std::to_string(std::stoi(*version))).c_str()));
}

// Writes that never pause would grow the log without end: the checkpoint copies while
// new pages keep arriving behind it. So the writer is held for the short moment it
// takes to copy the last few pages and start the log over. Both steps skip their
// fsyncs, which would hold the game for milliseconds; the two files are synced right
// after, with the writer free again. Until then a power cut (not a crash of the game)
// could lose the newest writes.
bool WalCheckpointer::restartUnsynced(sqlite3* db) {
    if (!sqlite::exec(db, "PRAGMA synchronous=OFF")) return false;
    int logPages = 0, copied = 0;
    bool restarted = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logPages, &copied) == SQLITE_OK &&
                     copied >= logPages && commitRestart(db);
    (void)sqlite::exec(db, "PRAGMA synchronous=NORMAL");
    if (restarted) _completed.fetch_add(1, std::memory_order_relaxed);
    return restarted;
}

void WalCheckpointer::restartUnderPressure() {
    {
        // A writer that never pauses takes its mutex straight back each time; rather than
        // wait for a turn, this thread hands the job to the writer's next write.
        std::unique_lock lock(_writerMutex, std::try_to_lock);
        if (!lock) {
            _catchUpAsked.store(true, std::memory_order_relaxed);
            return;
        }
        if (restartUnsynced(_db.get())) _logPages.store(1, std::memory_order_relaxed);
    }
    syncFiles();
}

void WalCheckpointer::catchUp(sqlite3* writerDb) {
    _overLimit = false;
    _catchUpAsked.store(false, std::memory_order_relaxed);
    if (!restartUnsynced(writerDb)) return;
    _syncPending.store(true, std::memory_order_release);
    request();
}

void WalCheckpointer::syncFiles() {
    syncFile(_file);
    syncFile(_file.string() + "-wal");
}

void WalCheckpointer::syncFile(const std::filesystem::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    if (::fsync(fd) != 0 && !_failing) log::warning("prefs: cannot sync {}: {}", path.string(), std::strerror(errno));
    ::close(fd);
}

} // namespace zd
