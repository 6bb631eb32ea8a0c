/*
 * Starts a program as a child process, gathers its output through two pipes, and manages a
 * temporary folder for test files. runProcess forks, the child points stdout and stderr at the
 * pipes and becomes the program, and the parent reads until both pipes close before it collects
 * the exit status. TempDir makes its folder on construction and deletes it with its contents on
 * destruction.
 */
#include "support/Process.h"

#include <cstdio>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace zd::test {

ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& env) {
    int outPipe[2], errPipe[2];
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        dup2(outPipe[1], 1);
        dup2(errPipe[1], 2);
        close(outPipe[0]);
        close(errPipe[0]);
        for (auto& e : env) putenv(const_cast<char*>(e.c_str()));
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // Reached only when execv fails; _exit ends the child without running the parent's exit
        // handlers or flushing its copied stdio buffers.
        _exit(127);
    }
    // While the parent holds a write end, read never reports end of file and the loop below would
    // not finish.
    close(outPipe[1]);
    close(errPipe[1]);
    ProcessResult r;
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    int open = 2;
    char buf[4096];
    while (open > 0) {
        // Waiting on both pipes at once keeps the child from blocking on one full pipe while the
        // parent reads the other.
        if (poll(fds, 2, -1) < 0) break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
            ssize_t n = read(fds[i].fd, buf, sizeof buf);
            if (n <= 0) {
                close(fds[i].fd);
                // poll skips negative descriptors, so the closed pipe stays in the array without
                // being reported again.
                fds[i].fd = -1;
                --open;
            } else {
                (i == 0 ? r.out : r.err).append(buf, static_cast<size_t>(n));
            }
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A normal exit with 3 gives 3; death by signal 9 gives 128 + 9 = 137.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
}

TempDir::TempDir() {
    // mkdtemp replaces the six X's in place, so it needs a writable string.
    std::string tmpl = (std::filesystem::temp_directory_path() / "zd-test-XXXXXX").string();
    char* made = mkdtemp(tmpl.data());
    _path = made ? made : "";
}

TempDir::~TempDir() {
    std::error_code ec;
    if (!_path.empty()) std::filesystem::remove_all(_path, ec);
}

std::string TempDir::write(const std::string& name, const std::string& text) const {
    const std::string file = _path + "/" + name;
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

} // namespace zd::test
