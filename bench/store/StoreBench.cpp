// The save store against bare SQLite on the same schema and settings (WAL,
// synchronous=NORMAL, prepared statements, autocommit), plus the latency spread of
// 100,000 writes (the tail is what a frame would feel) with the largest size the
// write-ahead log reached and how soon after the writes it was cut back.
#include "platform/core/Log.h"
#include "platform/store/PrefsSchema.h"
#include "platform/store/SqlitePreferenceStore.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The write loops pick their key with i % kKeys, so from write 1,000 on they come back to keys
// already written: write 1,000 uses the key of write 0.
constexpr int kKeys = 1000;
constexpr int kLatencyWrites = 100000;

// A fresh directory for one benchmark, deleted with everything in it at the end. Declare it before
// the store or database that lives in it: locals are destroyed in reverse order, so the files are
// closed before they are removed.
class BenchDir {
public:
    BenchDir() {
        std::string pattern = (fs::temp_directory_path() / "zd-bench-store-XXXXXX").string();
        // mkdtemp fills in the X's in place, so it needs a writable buffer, and it returns a
        // pointer into that buffer. _path takes its own copy before the pattern goes away.
        _path = ::mkdtemp(pattern.data());
    }
    ~BenchDir() { fs::remove_all(_path); }
    const fs::path& path() const { return _path; }

private:
    fs::path _path;
};

// Built on the first call and shared afterwards, so iterations don't pay for making strings. Key
// 7, for example, is "car2_setting_7". The strings live until the program ends, which the static
// binding in BareSqlite relies on.
const std::vector<std::string>& keys() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> k;
        for (int i = 0; i < kKeys; ++i) k.push_back("car" + std::to_string(i % 5) + "_setting_" + std::to_string(i));
        return k;
    }();
    return all;
}

// On failure the benchmark is marked as skipped and null comes back, so a caller must return
// before it touches the store or starts its loop.
std::unique_ptr<zd::SqlitePreferenceStore> openStore(const BenchDir& dir, benchmark::State& state) {
    auto store = zd::SqlitePreferenceStore::open(dir.path());
    if (!store) {
        state.SkipWithError(store.error().c_str());
        return nullptr;
    }
    return std::move(*store);
}

// The baseline: what SQLite costs alone, with its own checkpoints left on.
class BareSqlite {
public:
    explicit BareSqlite(const fs::path& file) {
        sqlite3_open(file.c_str(), &_db);
        sqlite3_exec(_db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        sqlite3_exec(_db, zd::kPrefsTableSql, nullptr, nullptr, nullptr);
        // Preparing compiles the statement against the schema, so the table has to exist by now.
        // No transaction is opened around the inserts, so each step commits on its own.
        sqlite3_prepare_v2(_db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, 'int', ?2)", -1, &_insert,
                           nullptr);
        sqlite3_prepare_v2(_db, "SELECT value FROM prefs WHERE key = ?1", -1, &_select, nullptr);
    }
    ~BareSqlite() {
        // Statements go first: sqlite3_close refuses to close a connection that still has
        // unfinalized statements.
        sqlite3_finalize(_insert);
        sqlite3_finalize(_select);
        sqlite3_close(_db);
    }
    bool insert(const std::string& key, int value) {
        // SQLITE_STATIC makes SQLite read the caller's bytes without copying them, so the key must
        // stay alive and unchanged while the statement runs.
        sqlite3_bind_text(_insert, 1, key.data(), int(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(_insert, 2, value);
        bool ok = sqlite3_step(_insert) == SQLITE_DONE;
        // A stepped statement can't take new bindings until it is reset. The result is taken
        // before that.
        sqlite3_reset(_insert);
        return ok;
    }
    int select(const std::string& key) {
        sqlite3_bind_text(_select, 1, key.data(), int(key.size()), SQLITE_STATIC);
        // The column is only valid until the reset below, so it is read first. A missing key gives
        // -1, the same as a stored -1.
        int value = sqlite3_step(_select) == SQLITE_ROW ? sqlite3_column_int(_select, 0) : -1;
        sqlite3_reset(_select);
        return value;
    }

private:
    sqlite3* _db = nullptr;
    sqlite3_stmt* _insert = nullptr;
    sqlite3_stmt* _select = nullptr;
};

// One store write per iteration, cycling over the keys.
template <typename Set> void storeWrites(benchmark::State& state, Set&& set) {
    BenchDir dir;
    auto store = openStore(dir, state);
    if (!store) return;
    // Keeps rising over the whole run, so a key gets a new value each time round: key 0 is given
    // 0, then 1000, then 2000.
    int i = 0;
    for (auto _ : state) {
        set(*store, keys()[size_t(i % kKeys)], i);
        ++i;
    }
}

void BM_StoreSetInt(benchmark::State& state) {
    storeWrites(state, [](auto& store, const std::string& key, int i) { store.setInt(key, i); });
}

void BM_StoreSetFloat(benchmark::State& state) {
    storeWrites(state, [](auto& store, const std::string& key, int i) { store.setFloat(key, float(i) * 0.5f); });
}

void BM_StoreGetInt(benchmark::State& state) {
    BenchDir dir;
    auto store = openStore(dir, state);
    if (!store) return;
    // Filled before the timed loop, so only reads are measured and they ask for keys that were
    // already set.
    for (int i = 0; i < kKeys; ++i) store->setInt(keys()[size_t(i)], i);
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->getInt(keys()[size_t(i % kKeys)], -1));
        ++i;
    }
}

void BM_SqliteInsert(benchmark::State& state) {
    BenchDir dir;
    BareSqlite db(dir.path() / "bare.sqlite");
    int i = 0;
    for (auto _ : state) {
        if (!db.insert(keys()[size_t(i % kKeys)], i)) state.SkipWithError("insert failed");
        ++i;
    }
}

void BM_SqliteSelect(benchmark::State& state) {
    BenchDir dir;
    BareSqlite db(dir.path() / "bare.sqlite");
    for (int i = 0; i < kKeys; ++i) db.insert(keys()[size_t(i)], i);
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(db.select(keys()[size_t(i % kKeys)]));
        ++i;
    }
}

// Times each of `writes` calls of `write(i)` and reports the spread in µs. With
// `burst` > 0, sleeps `pause` (untimed) after every `burst` writes.
template <typename Write>
void reportLatency(benchmark::State& state, Write&& write, int writes = kLatencyWrites, int burst = 0,
                   std::chrono::milliseconds pause = std::chrono::milliseconds(0)) {
    using Clock = std::chrono::steady_clock;
    // Allocated before any write is timed, so storing a sample never grows the vector. A second
    // iteration would overwrite the samples of the first.
    std::vector<double> us(static_cast<size_t>(writes));
    for (auto _ : state) {
        for (int i = 0; i < writes; ++i) {
            // With a burst of 1,000 the pause falls just before writes 999, 1999 and so on. It
            // comes ahead of the clock start, so no sample contains it.
            if (burst > 0 && i % burst == burst - 1) std::this_thread::sleep_for(pause);
            auto start = Clock::now();
            write(i);
            us[size_t(i)] = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        }
    }
    std::sort(us.begin(), us.end());
    // The indexes below need sorted samples. With 100,000 of them the median is at 50,000, p99 at
    // 99,000 and p999 at 99,900.
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[us.size() * 99 / 100];
    state.counters["p999_us"] = us[us.size() * 999 / 1000];
    state.counters["max_us"] = us.back();
}

// Samples the size of the write-ahead log every millisecond from its own thread.
class WalWatch {
public:
    explicit WalWatch(fs::path wal) : _wal(std::move(wal)), _thread([this] { run(); }) {}
    ~WalWatch() { stop(); }
    // May be called twice: storeLatency stops the watch before reading the maximum, and the
    // destructor calls it again, when the thread is no longer joinable.
    void stop() {
        _stop = true;
        if (_thread.joinable()) _thread.join();
    }
    double maxMB() const { return double(_max.load()) / 1e6; }
    uintmax_t size() const {
        // With an error code a log that doesn't exist counts as 0 bytes. The throwing overload
        // would end the program if it failed on the watcher's thread.
        std::error_code ec;
        uintmax_t n = fs::file_size(_wal, ec);
        return ec ? 0 : n;
    }

private:
    void run() {
        while (!_stop) {
            uintmax_t n = size();
            // Only this thread writes _max, so a separate compare and store is enough. A peak that
            // comes and goes between two samples is not seen.
            if (n > _max) _max = n;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    fs::path _wal;
    std::atomic<bool> _stop{false};
    std::atomic<uintmax_t> _max{0};
    // Must stay the last member: the thread starts running in the constructor and uses the path
    // and both atomics, which have to be initialized before it.
    std::thread _thread;
};

void storeLatency(benchmark::State& state, int writes, int burst, std::chrono::milliseconds pause) {
    BenchDir dir;
    auto store = openStore(dir, state);
    if (!store) return;
    // SQLite names the log after the database file with "-wal" added. Declared after the store, so
    // the watcher is joined before the store closes.
    WalWatch wal(store->file().string() + "-wal");
    reportLatency(state, [&](int i) { store->setInt(keys()[size_t(i % kKeys)], i); }, writes, burst, pause);
    // How long after the last write the log is cut back to (almost) nothing.
    const auto stopped = std::chrono::steady_clock::now();
    // At or below 64 KiB the log counts as cut back. The wait gives up after 10 seconds, so a
    // wal_cut_ms near 10,000 means that the log stayed large.
    while (wal.size() > 64 * 1024 && std::chrono::steady_clock::now() - stopped < std::chrono::seconds(10))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    state.counters["wal_cut_ms"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - stopped).count();
    // Once the thread is joined, the maximum read next is final.
    wal.stop();
    state.counters["wal_max_MB"] = wal.maxMB();
    state.counters["wal_end_KB"] = double(wal.size()) / 1e3;
    state.counters["checkpoints"] = double(store->checkpoints());
}

// Back to back: no checkpoint catches up on its own, so the log is started over under the writer's lock.
void BM_StoreWriteLatency(benchmark::State& state) {
    storeLatency(state, int(state.range(0)), 0, std::chrono::milliseconds(0));
}

// Bursts of 1,000 writes 20 ms apart, closer to a game: checkpoints catch up in the pauses.
void BM_StoreWriteLatencyBursts(benchmark::State& state) {
    storeLatency(state, kLatencyWrites, 1000, std::chrono::milliseconds(20));
}

void BM_SqliteInsertLatency(benchmark::State& state) {
    BenchDir dir;
    BareSqlite db(dir.path() / "bare.sqlite");
    reportLatency(state, [&](int i) { db.insert(keys()[size_t(i % kKeys)], i); });
}

BENCHMARK(BM_StoreSetInt);
BENCHMARK(BM_StoreSetFloat);
BENCHMARK(BM_SqliteInsert);
BENCHMARK(BM_StoreGetInt);
BENCHMARK(BM_SqliteSelect);
// One iteration already holds all the writes, so the count is fixed at 1 and the library doesn't
// repeat the run to find its own.
BENCHMARK(BM_StoreWriteLatency)->Arg(kLatencyWrites)->Arg(300000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreWriteLatencyBursts)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteInsertLatency)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    zd::log::setQuiet(true);
    benchmark::Initialize(&argc, argv);
    // Initialize removes the flags it knows from argv; anything left over is reported and ends the
    // program with 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
