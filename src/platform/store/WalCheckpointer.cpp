#include "platform/store/WalCheckpointer.h"

#include "platform/core/Log.h"

#include <sqlite3.h>

namespace zd {

Result<std::unique_ptr<WalCheckpointer>> WalCheckpointer::start(const std::filesystem::path& file,
                                                                 std::mutex& writerMutex) {
    auto db = sqlite::connect(file);
    if (!db) return Error{"prefs: checkpoint connection: " + db.error()};
    // NORMAL keeps the checkpoint's fsyncs, so a power cut after it cannot tear the database.
    if (auto r = sqlite::exec(db->get(), "PRAGMA synchronous=NORMAL"); !r)
        return Error{"prefs: checkpoint connection: " + r.error()};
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
    if (logPages < _lastLogPages) _pagesAtLastRequest = 0; // the log started over
    _lastLogPages = logPages;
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
        // checkpoint that was outrun, try again until one lands in a pause.
        if (retry)
            _wake.try_acquire_for(kRetry);
        else
            _wake.acquire();
        if (_stop.load()) break;
        _pending.store(false, std::memory_order_release);
        int logPages = 0;
        // PASSIVE takes no writer lock: it copies what it can while writes go on.
        retry = !checkpoint(SQLITE_CHECKPOINT_PASSIVE, logPages) || !restartLog(logPages);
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
        return copied >= logPages;
    }
    if (rc != SQLITE_BUSY)
        log::warning("prefs: checkpoint of {} failed: {}", _file.string(), sqlite3_errmsg(_db.get()));
    return false;
}

// Once all of the log is in the database, the next transaction writes the log from
// its start again, and SQLite fsyncs the new log header inside that commit. Doing
// that commit here, while the game is not writing, keeps the fsync off its thread.
bool WalCheckpointer::restartLog(int logPages) {
    if (logPages < kRestartPages) return true;
    auto sinceCommit = Clock::now() - Clock::time_point(Clock::duration(_lastCommit.load(std::memory_order_relaxed)));
    if (sinceCommit < kQuiet) return false;
    std::unique_lock lock(_writerMutex, std::try_to_lock);
    if (!lock) return false;
    // Rewriting the user version with its own value is the smallest real commit: one page.
    auto version = sqlite::queryText(_db.get(), "PRAGMA user_version");
    if (!version) return true;
    auto done = sqlite::exec(_db.get(), ("PRAGMA user_version = " + std::to_string(std::stoi(*version))).c_str());
    if (!done) log::warning("prefs: restarting the log of {} failed: {}", _file.string(), done.error());
    return true;
}

} // namespace zd
