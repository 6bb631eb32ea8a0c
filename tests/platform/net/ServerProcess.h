// Runs zantor-arena-server as a real process on a free loopback port for a test,
// collecting what it prints, and stops it with SIGTERM at the end.
#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zd::net::test {

class ServerProcess {
public:
    /// Starts the server with `--port 0 --bind 127.0.0.1` plus `extraArgs`; waits until it listens.
    explicit ServerProcess(std::vector<std::string> extraArgs = {});
    /// Starts `program` with exactly `args`; waits until it prints `ready` (and reads the
    /// port from the end of that line when it ends in ":PORT").
    ServerProcess(const std::string& program, std::vector<std::string> args, const std::string& ready);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    std::uint16_t port() const { return _port; }
    int pid() const { return _pid; }
    bool running() const { return _pid > 0; }
    /// True once a line containing `text` has been printed (stdout or stderr).
    bool waitForLine(const std::string& text, std::chrono::milliseconds timeout = std::chrono::seconds(5));
    std::vector<std::string> lines() const;
    /// SIGTERM, then the exit status (-1 if it had to be killed or did not exit normally).
    int stop();
    /// SIGKILL: the server vanishes without a goodbye.
    void kill();

private:
    void launch(std::vector<std::string> args, const std::string& ready);
    void readOutput(int fd);

    int _pid = -1;
    std::uint16_t _port = 0;
    int _out = -1;
    std::thread _reader;
    mutable std::mutex _mutex;
    std::vector<std::string> _lines;
};

} // namespace zd::net::test
