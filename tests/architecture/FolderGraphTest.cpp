// The game's folders must form no cycle: every subsystem includes only folders below
// it, and the platform includes no game code at all. The graph is read from the
// sources' #include lines, so a new include that closes a loop fails here.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Graph = std::map<std::string, std::set<std::string>>;

const fs::path kSrc = fs::path(ZD_SOURCE_DIR) / "src";

bool isPlatform(const std::string& folder) { return folder == "platform" || folder.rfind("platform/", 0) == 0; }

/// The subsystem a path under src belongs to: its first folder ("ui/mainmenu/MainMenuPage.h" -> "ui"),
/// and for the platform its package ("platform/vehicle/CarController.h" -> "platform/vehicle").
std::string folderOf(const std::string& relative) {
    const fs::path folder = fs::path(relative).parent_path();
    auto it = folder.begin();
    if (it == folder.end()) return {};
    std::string top = it->generic_string();
    if (top == "platform" && ++it != folder.end()) top += "/" + it->generic_string();
    return top;
}

struct Include {
    std::string from, to, file;
};

std::vector<Include> readIncludes() {
    std::vector<Include> out;
    const std::regex quoted(R"re(^\s*#\s*include\s+"([^"]+)")re");
    for (auto& entry : fs::recursive_directory_iterator(kSrc)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        const std::string file = fs::relative(entry.path(), kSrc).generic_string();
        std::ifstream in(entry.path());
        std::string line;
        std::smatch m;
        while (std::getline(in, line)) {
            if (!std::regex_search(line, m, quoted)) continue;
            const std::string target = m[1];
            if (!fs::exists(kSrc / target)) continue; // a library's header
            const std::string from = folderOf(file), to = folderOf(target);
            if (from != to) out.push_back({from, to, file});
        }
    }
    return out;
}

/// One cycle as "a -> b -> a", or empty when the graph has none.
std::string findCycle(const Graph& g) {
    std::map<std::string, int> state; // 0 new, 1 on the path, 2 done
    std::vector<std::string> path;
    std::string cycle;
    std::function<bool(const std::string&)> visit = [&](const std::string& n) {
        state[n] = 1;
        path.push_back(n);
        if (auto it = g.find(n); it != g.end())
            for (auto& next : it->second) {
                if (state[next] == 1) {
                    auto start = std::find(path.begin(), path.end(), next);
                    for (auto p = start; p != path.end(); ++p) cycle += *p + " -> ";
                    cycle += next;
                    return true;
                }
                if (state[next] == 0 && visit(next)) return true;
            }
        path.pop_back();
        state[n] = 2;
        return false;
    };
    for (auto& [n, _] : g)
        if (state[n] == 0 && visit(n)) return cycle;
    return {};
}

TEST(FolderGraph, FindsACycleInASmallGraph) {
    Graph g{{"flow", {"data", "session"}}, {"session", {"ui"}}, {"ui", {"flow"}}, {"data", {}}};
    EXPECT_EQ(findCycle(g), "flow -> session -> ui -> flow");
    g["ui"].clear();
    EXPECT_EQ(findCycle(g), "");
}

TEST(FolderGraph, GameFoldersFormNoCycleAndThePlatformIncludesNoGameCode) {
    const auto includes = readIncludes();
    ASSERT_GT(includes.size(), 100u) << "read no sources under " << kSrc;
    Graph game;
    for (auto& inc : includes) {
        if (isPlatform(inc.from)) {
            EXPECT_TRUE(isPlatform(inc.to)) << inc.file << " includes game code from " << inc.to;
            continue;
        }
        if (!isPlatform(inc.to)) game[inc.from].insert(inc.to);
    }
    ASSERT_TRUE(game.count("session") && game.count("flow")) << "the game's folders were not found";
    const std::string cycle = findCycle(game);
    EXPECT_EQ(cycle, "") << "the game's folders include each other in a loop";
      if (cycle.empty() && std::getenv("ZD_PRINT_FOLDER_GRAPH")) {
        for (auto& [from, tos] : game)
            for (auto& to : tos) std::printf("%s -> %s\n", from.c_str(), to.c_str());
    }
}

} // namespace
