// Runs a program to completion and collects its exit code and output; used by the
// end-to-end tests that drive the real executables.
#pragma once

#include <string>
#include <vector>

namespace zd::test {

struct ProcessResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& env = {});

/// A fresh, empty folder under the system temp dir, removed when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return _path; }
    /// Writes `text` to a file of that name in the folder; returns its path.
    std::string writeFile(const std::string& name, const std::string& text) const;

private:
    std::string _path;
};

} // namespace zd::test
