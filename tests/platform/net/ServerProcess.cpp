/*
 * Runs a child program with stdout and stderr joined in one pipe, which a reader thread splits
 * into lines stored under a mutex. Launching waits for a ready line among the stored lines, so one
 * printed before the wait began is still found. The reader ends when the pipe's write side closes,
 * which is why stopping or killing reaps the child first and joins the thread afterwards. A pid of
 * -1 means there is no child to signal.
 */
#include "ServerProcess.h"

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves it to the program to declare this variable; passing it on gives the child the
// test's environment.
extern char** environ;

namespace zd::net::test {

ServerProcess::ServerProcess(std::vector<std::string> extraArgs) {
    // Port 0 lets the system pick a free port, so the real number has to be read from the ready
    // line.
    std::vector<std::string> args = {ZD_ARENA_SERVER_PATH, "--port", "0", "--bind", "127.0.0.1"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    launch(std::move(args), "listening on ");
}

ServerProcess::ServerProcess(const std::string& program, std::vector<std::string> args, const std::string& ready) {
    args.insert(args.begin(), program);
    launch(std::move(args), ready);
}

void ServerProcess::launch(std::vector<std::string> args, const std::string& ready) {
    std::vector<char*> argv;
    // These pointers lead into the strings of `args`, which must stay unchanged until the spawn
    // call has returned.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int fds[2];
    if (pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    pid_t pid;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) _pid = pid;
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to drop its own copy of the write end; otherwise read would never report the
    // end of the output and joining the reader would hang.
    close(fds[1]);
    _out = fds[0];
    _reader = std::thread([this] { readOutput(_out); });

    if (waitForLine(ready)) {
        std::lock_guard lock(_mutex);
        for (const auto& l : _lines)
            if (auto at = l.find(ready); at != std::string::npos) {
                auto colon = l.rfind(':');
                if (colon != std::string::npos && colon + 1 < l.size() &&
                    l.find_first_not_of("0123456789", colon + 1) == std::string::npos)
                    _port = static_cast<std::uint16_t>(std::stoi(l.substr(colon + 1)));
                break;
            }
    }
}

ServerProcess::~ServerProcess() {
    if (_pid > 0) stop();
    // The descriptor is closed only after the join, because the reader is using it until then.
    if (_reader.joinable()) _reader.join();
    if (_out >= 0) close(_out);
}

void ServerProcess::readOutput(int fd) {
    std::string pending;
    char buf[4096];
    for (;;) {
        ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) break;
        pending.append(buf, static_cast<std::size_t>(n));
        std::size_t nl;
        // A read can end in the middle of a line. After "a\nb" the line "a" is stored and "b"
        // waits in `pending` for its newline.
        while ((nl = pending.find('\n')) != std::string::npos) {
            std::lock_guard lock(_mutex);
            _lines.push_back(pending.substr(0, nl));
            pending.erase(0, nl + 1);
        }
    }
}

bool ServerProcess::waitForLine(const std::string& text, std::chrono::milliseconds timeout) {
    auto until = std::chrono::steady_clock::now() + timeout;
    // The lines are searched at least once, even with a zero timeout. The lock is released before
    // the sleep so that the reader can add lines meanwhile.
    do {
        {
            std::lock_guard lock(_mutex);
            for (const auto& l : _lines)
                if (l.find(text) != std::string::npos) return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    } while (std::chrono::steady_clock::now() < until);
    return false;
}

std::vector<std::string> ServerProcess::lines() const {
    std::lock_guard lock(_mutex);
    return _lines;
}

int ServerProcess::stop() {
    if (_pid <= 0) return -1;
    ::kill(_pid, SIGTERM);
    int status = 0;
    // A server that does not stop in time is a failure; do not hang the suite on it.
    for (int i = 0; i < 500; ++i) {
        // WNOHANG returns at once while the child is still running, so 500 rounds of 10 ms allow
        // it about five seconds.
        if (waitpid(_pid, &status, WNOHANG) == _pid) {
            _pid = -1;
            if (_reader.joinable()) _reader.join();
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill();
    return -1;
}

void ServerProcess::kill() {
    if (_pid <= 0) return;
    ::kill(_pid, SIGKILL);
    // SIGKILL cannot be caught or ignored, so a blocking wait is acceptable here; it also keeps
    // the child from staying a zombie.
    waitpid(_pid, nullptr, 0);
    _pid = -1;
    if (_reader.joinable()) _reader.join();
}

} // namespace zd::net::test
