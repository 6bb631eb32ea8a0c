// The game executable started in the background for a test, its output kept in a file,
// so that a test can read what it printed or end it without a goodbye.
#pragma once

#include <string>
#include <vector>

namespace ZantorGames::test {

class GameProcess {
public:
    GameProcess(const std::vector<std::string>& args, std::string outputFile);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool started() const { return _pid > 0; }
    /// Waits for the exit (at most `seconds`) and gives its code; -1 when killed or still running.
    int wait(double seconds);
    /// SIGKILL: the game vanishes without a goodbye.
    void kill();
    std::string output() const;

private:
    int _pid = -1;
    std::string _file;
};

} // namespace ZantorGames::test
