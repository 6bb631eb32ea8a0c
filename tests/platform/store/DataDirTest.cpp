// Where the data directory comes from, that it is made when missing, and that a place
// that cannot be written is an error at once.
#include "TempDir.h"

#include "platform/store/DataDir.h"
#include "platform/store/DataDirLock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

namespace zd {
namespace {

namespace fs = std::filesystem;

constexpr const char* kVars[] = {"ZANTOR_DATA_DIR", "XDG_DATA_HOME", "HOME"};

// Sets the three variables for one test ("" sets an empty value, nullptr unsets) and restores them.
class DataDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* var : kVars) {
            const char* value = std::getenv(var);
            _saved.emplace_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        for (size_t i = 0; i < std::size(kVars); ++i) setVar(kVars[i], _saved[i] ? _saved[i]->c_str() : nullptr);
    }
    static void setVar(const char* var, const char* value) {
        if (value)
            ::setenv(var, value, 1);
        else
            ::unsetenv(var);
    }
    std::string under(const char* sub) const { return (root.path() / sub).string(); }

    test::TempDir root;

private:
    std::vector<std::optional<std::string>> _saved;
};

TEST_F(DataDirTest, ChoosesByPrecedenceAndCreatesTheDirectory) {
    struct Case {
        const char* name;
        bool cli;
        const char* zantor;
        const char* xdg;
        const char* expected; // under the temporary root
    };
    const Case cases[] = {
        {"command line wins", true, "zantor", "xdg", "cli"},
        {"then ZANTOR_DATA_DIR", false, "zantor", "xdg", "zantor"},
        {"then XDG_DATA_HOME", false, nullptr, "xdg", "xdg/zantor-drive"},
        {"empty values count as unset", false, "", "", "home/.local/share/zantor-drive"},
        {"then HOME", false, nullptr, nullptr, "home/.local/share/zantor-drive"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root.path() / "cli");
        setVar("ZANTOR_DATA_DIR", c.zantor && *c.zantor ? under(c.zantor).c_str() : c.zantor);
        setVar("XDG_DATA_HOME", c.xdg && *c.xdg ? under(c.xdg).c_str() : c.xdg);
        setVar("HOME", under("home").c_str());
        auto dir = resolveDataDir(c.cli ? std::optional<std::string>(under("cli")) : std::nullopt);
        ASSERT_TRUE(dir) << dir.error();
        EXPECT_EQ(*dir, root.path() / c.expected);
        EXPECT_TRUE(fs::is_directory(*dir));
    }
}

TEST_F(DataDirTest, NoWayToChooseIsAnError) {
    for (const char* var : kVars) setVar(var, nullptr);
    auto dir = resolveDataDir(std::nullopt);
    ASSERT_FALSE(dir);
    EXPECT_NE(dir.error().find("--data-dir"), std::string::npos) << dir.error();
}

TEST_F(DataDirTest, PlacesThatCannotBeWrittenAreErrorsNamingThem) {
    test::writeBytes(root.path() / "plain-file", "x");
    // Tests run as root, where permission bits stop nothing; these refuse even root.
    const std::string places[] = {under("plain-file/data"), under("plain-file"), "/proc", "/proc/self/zantor"};
    for (const auto& place : places) {
        auto dir = resolveDataDir(place);
        ASSERT_FALSE(dir) << place;
        EXPECT_NE(dir.error().find(place), std::string::npos) << dir.error();
    }
}

// One data folder is one game's: a second would undo the first's purchases.
TEST(DataDirLock, OneGameAtATimeOnAFolder) {
    test::TempDir dir;
    auto first = DataDirLock::acquire(dir.path());
    ASSERT_TRUE(first) << first.error();
    auto second = DataDirLock::acquire(dir.path());
    ASSERT_FALSE(second);
    EXPECT_NE(second.error().find(dir.path().string()), std::string::npos) << second.error();
    EXPECT_NE(second.error().find("in use"), std::string::npos) << second.error();
    EXPECT_NE(second.error().find(std::to_string(::getpid())), std::string::npos) << second.error();
    first->reset();
    EXPECT_TRUE(DataDirLock::acquire(dir.path()));
}

} // namespace
} // namespace zd
