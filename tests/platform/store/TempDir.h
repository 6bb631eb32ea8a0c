// A fresh directory under /tmp for one test, removed with everything in it afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace zd::test {

// Gives a test a directory of its own for as long as the object lives, with helpers that read and
// write whole files as raw bytes. Copying is deleted because the first copy destroyed would remove
// the directory under the other.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zd-store-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs a writable buffer.
        _path = ::mkdtemp(pattern.data());
    }
    ~TempDir() {
        // The error_code overload reports failure without throwing from the destructor.
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};

inline std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

} // namespace zd::test
