// A small memory-backed file system mounted for one test, to fill the disk for real.
// Mounting needs privileges; without them the tests that use it skip themselves.
#pragma once

#include <sys/mount.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace zd::test {

class Tmpfs {
public:
    explicit Tmpfs(size_t kib) {
        std::string pattern = (std::filesystem::temp_directory_path() / "zd-full-XXXXXX").string();
        _path = ::mkdtemp(pattern.data());
        const std::string options = "size=" + std::to_string(kib) + "k";
        _mounted = ::mount("tmpfs", _path.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~Tmpfs() {
        if (_mounted) ::umount2(_path.c_str(), MNT_DETACH);
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    Tmpfs(const Tmpfs&) = delete;
    Tmpfs& operator=(const Tmpfs&) = delete;

    bool mounted() const { return _mounted; }
    const std::filesystem::path& path() const { return _path; }

    /// Fills the disk, then gives back `pages` 4 KiB pages of it.
    void fillLeaving(int pages) {
        const std::filesystem::path filler = _path / "filler";
        {
            std::ofstream out(filler, std::ios::binary | std::ios::app);
            const std::vector<char> block(4096, 'x');
            while (out.write(block.data(), std::streamsize(block.size())) && out.flush()) {
            }
        }
        std::error_code ec;
        auto size = std::filesystem::file_size(filler, ec);
        const auto keep = size > uintmax_t(pages) * 4096 ? size - uintmax_t(pages) * 4096 : 0;
        std::filesystem::resize_file(filler, keep / 4096 * 4096, ec);
    }
    void freeSpace() {
        std::error_code ec;
        std::filesystem::remove(_path / "filler", ec);
    }

private:
    std::filesystem::path _path;
    bool _mounted = false;
};

} // namespace zd::test
