// Losing nothing: a child process writes and reports each write the store returned
// from; it is killed with SIGKILL at random moments, and every reported write must be
// in the file afterwards, with the file intact.
#include "SqliteFixture.h"
#include "TempDir.h"

#include "platform/core/Log.h"
#include "platform/store/SqlitePreferenceStore.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <sstream>

namespace zd {
namespace {

using namespace std::chrono;

struct Killed {
    std::vector<int> reported;
    int status = 0;
};

// Runs the writer for round `round`, kills it after `lifetime`, and collects its reports.
Killed runAndKill(const std::filesystem::path& dir, int round, milliseconds lifetime) {
    int fds[2];
    EXPECT_EQ(::pipe2(fds, O_CLOEXEC), 0);
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        std::string roundText = std::to_string(round);
        ::execl(ZD_CRASH_WRITER, ZD_CRASH_WRITER, dir.c_str(), roundText.c_str(), nullptr);
        ::_exit(127);
    }
    ::close(fds[1]);

    std::string output;
    char buffer[4096];
    auto readSome = [&](int timeoutMs) {
        pollfd p{fds[0], POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0) return false;
        ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n > 0) output.append(buffer, size_t(n));
        return n > 0;
    };
    // Keep the pipe drained while the child lives, so it never blocks on a full pipe.
    auto killAt = steady_clock::now() + lifetime;
    while (steady_clock::now() < killAt)
        readSome(int(std::max<int64_t>(0, duration_cast<milliseconds>(killAt - steady_clock::now()).count())));
    ::kill(pid, SIGKILL);
    Killed result;
    ::waitpid(pid, &result.status, 0);
    while (readSome(1000)) {
    }
    ::close(fds[0]);

    std::istringstream lines(output);
    for (int i; lines >> i;) result.reported.push_back(i);
    return result;
}

TEST(StoreCrash, EveryReportedWriteSurvivesSigkill) {
    test::TempDir dir;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> lifetimeMs(2, 150);

    std::vector<std::vector<int>> reportedByRound;
    size_t total = 0;
    for (int round = 0; round < 16; ++round) {
        Killed run = runAndKill(dir.path(), round, milliseconds(lifetimeMs(rng)));
        ASSERT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGKILL)
            << "round " << round << ": the writer ended on its own, status " << run.status;
        total += run.reported.size();
        reportedByRound.push_back(run.reported);

        {
            test::RawDb db(dir.path() / "prefs.sqlite");
            EXPECT_EQ(db.rows("PRAGMA integrity_check"), std::vector<std::string>{"ok"}) << "round " << round;
        }
        LogCapture log;
        auto store = SqlitePreferenceStore::open(dir.path());
        ASSERT_TRUE(store) << store.error();
        EXPECT_EQ(log.count(LogLevel::Error), 0u) << "round " << round << ": the file was not accepted";

        // Earlier rounds too: a later crash must not undo what an earlier one kept.
        for (int r = 0; r <= round; ++r) {
            for (int i : reportedByRound[r]) {
                ASSERT_EQ((*store)->getInt(fmt::format("r{}.k{}", r, i), -1), i) << "round " << r << " write " << i;
                if (i % 7 == 0) {
                    ASSERT_GE((*store)->getFloat(fmt::format("r{}.f{}", r, i % 64), -1.0f), float(i));
                }
            }
        }
        // The overwritten key holds the last reported write, or the one after it if that
        // committed before the kill but was not reported yet.
        if (!run.reported.empty()) {
            int last = run.reported.back();
            std::string value = (*store)->getString("last");
            EXPECT_TRUE(value == fmt::format("{}:{}", round, last) || value == fmt::format("{}:{}", round, last + 1))
                << "round " << round << ": last is " << value << ", reported " << last;
        }
    }
    EXPECT_GT(total, 0u) << "no round lived long enough to write";
    std::printf("%zu reported writes checked over %zu kills\n", total, reportedByRound.size());
}

} // namespace
} // namespace zd
