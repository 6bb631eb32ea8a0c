/*
 * Runs the game as a child process whose output goes to a file, which can be read during the run
 * and afterwards. _pid is above zero only from a successful start until the child is reaped, so
 * waiting, killing and destruction all use it as their guard.
 */
#include "GameProcess.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace ZantorGames::test {

GameProcess::GameProcess(const std::vector<std::string>& args, std::string outputFile) : _file(std::move(outputFile)) {
    std::vector<std::string> all = {ZD_GAME_EXE};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers refer into the strings of `all`, which must stay unchanged until the spawn.
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, _file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The actions run in order, so stdout is already the file when stderr is made a copy of it.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) _pid = pid;
    posix_spawn_file_actions_destroy(&actions);
}

GameProcess::~GameProcess() {
    if (_pid > 0) kill();
}

int GameProcess::wait(double seconds) {
    if (_pid <= 0) return -1;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (std::chrono::steady_clock::now() < until) {
        if (waitpid(_pid, &status, WNOHANG) == _pid) {
            _pid = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
}

void GameProcess::kill() {
    if (_pid <= 0) return;
    ::kill(_pid, SIGKILL);
    int status = 0;
    // SIGKILL alone would leave a zombie; this collects the child.
    waitpid(_pid, &status, 0);
    _pid = -1;
}

std::string GameProcess::output() const {
    std::ifstream in(_file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace ZantorGames::test
