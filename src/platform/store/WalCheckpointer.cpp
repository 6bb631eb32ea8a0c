#include "platform/store/WalCheckpointer.h"

#include "platform/core/Log.h"

#include <sqlite3.h>

namespace zd {

Result<std::unique_ptr<WalCheckpointer>> WalCheckpointer::start(const std::filesystem::path& file) {
    auto db = sqlite::connect(file);
    if (!db) return Error{"prefs: checkpoint connection: " + db.error()};
    // NORMAL keeps the checkpoint's fsyncs, so a power cut after it cannot tear the database.
    if (auto r = sqlite::exec(db->get(), "PRAGMA synchronous=NORMAL"); !r)
        return Error{"prefs: checkpoint connection: " + r.error()};
    sqlite3_wal_autocheckpoint(db->get(), 0);
    sqlite3_busy_timeout(db->get(), 1000);
    return std::unique_ptr<WalCheckpointer>(new WalCheckpointer(file, std::move(*db)));
}

WalCheckpointer::WalCheckpointer(std::filesystem::path file, sqlite::DbHandle db)
    : _file(std::move(file)), _db(std::move(db)), _thread([this] { run(); }) {}

WalCheckpointer::~WalCheckpointer() {
    _stop.store(true);
    _wake.release();
    _thread.join();
}

void WalCheckpointer::request() {
    if (!_pending.exchange(true, std::memory_order_acq_rel)) _wake.release();
}

void WalCheckpointer::run() {
    for (;;) {
        _wake.acquire();
        if (_stop.load()) break;
        _pending.store(false, std::memory_order_release);
        // PASSIVE takes no writer lock: it copies what it can while writes go on.
        checkpoint(SQLITE_CHECKPOINT_PASSIVE);
    }
    // At close nobody writes, so the log can be emptied and cut to zero length.
    checkpoint(SQLITE_CHECKPOINT_TRUNCATE);
}

void WalCheckpointer::checkpoint(int mode) {
    int rc = sqlite3_wal_checkpoint_v2(_db.get(), nullptr, mode, nullptr, nullptr);
    if (rc == SQLITE_OK)
        _completed.fetch_add(1, std::memory_order_relaxed);
    else if (rc != SQLITE_BUSY)
        log::warning("prefs: checkpoint of {} failed: {}", _file.string(), sqlite3_errmsg(_db.get()));
}

} // namespace zd
