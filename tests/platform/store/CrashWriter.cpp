// Child program of the crash test: writes to the store without end and prints each
// write's number on stdout once the store has returned from it, until it is killed.
#include "platform/store/SqlitePreferenceStore.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DATA_DIR ROUND\n", argv[0]);
        return 2;
    }
    auto store = zd::SqlitePreferenceStore::open(argv[1]);
    if (!store) {
        std::fprintf(stderr, "%s\n", store.error().c_str());
        return 1;
    }
    const int round = std::atoi(argv[2]);
    for (int i = 0;; ++i) {
        (*store)->setInt(fmt::format("r{}.k{}", round, i), i);
        (*store)->setString("last", fmt::format("{}:{}", round, i));
        if (i % 7 == 0) (*store)->setFloat(fmt::format("r{}.f{}", round, i % 64), float(i));
        // One short write() per line: the pipe delivers it whole or not at all.
        std::string line = fmt::format("{}\n", i);
        if (::write(STDOUT_FILENO, line.data(), line.size()) != ssize_t(line.size())) return 3;
    }
}
