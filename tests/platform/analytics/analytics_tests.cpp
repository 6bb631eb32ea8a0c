/*
 * Sends custom events through the process-wide Analytics front and checks what its sinks keep.
 * JsonLinesSink is tested by reading its file back line by line, MemorySink by its list of events.
 * setSink() takes ownership of a sink and replaces the one before, so each test that installs one
 * must leave the front empty again for the next.
 */
#include "platform/analytics/Analytics.h"
#include "platform/analytics/JsonLinesSink.h"
#include "platform/analytics/MemorySink.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <regex>

using namespace zd::analytics;
namespace fs = std::filesystem;

namespace {

class JsonLinesSinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per test, named after it. Clearing it matters because the sink appends: lines
        // from an earlier run would upset the counts.
        dir = fs::path(ZD_BINARY_DIR) / "test-data" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir);
    }
    void TearDown() override { Analytics::setSink(nullptr); }

    std::vector<nlohmann::json> readLines() const {
        std::ifstream in(dir / JsonLinesSink::fileName);
        std::vector<nlohmann::json> out;
        // parse() throws on a line that is not whole JSON, which fails the test.
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }

    fs::path dir;
};

TEST_F(JsonLinesSinkTest, EachEventIsOneObjectWithNameAndUtcTimestamp) {
    // Neither this folder nor its parent exists yet, so open() has to create both.
    auto sink = JsonLinesSink::open(dir / "nested");
    ASSERT_TRUE(sink.ok()) << sink.error();
    dir /= "nested";
    Analytics::setSink(std::move(sink.value()));
    Analytics::customEvent("2020_android_game_start_free");
    // A raw newline would split this event over two lines, so it has to be escaped to keep the
    // count at 2.
    Analytics::customEvent("with \"quotes\"\nand newline");

    // The sink is still installed here, so an event must reach the file without waiting for the
    // sink to close.
    auto lines = readLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "2020_android_game_start_free");
    EXPECT_EQ(lines[1]["name"], "with \"quotes\"\nand newline");
    std::regex iso(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
    EXPECT_TRUE(std::regex_match(lines[0]["timestamp"].get<std::string>(), iso)) << lines[0].dump();
    // Equal values are allowed, as both events may fall within one clock tick.
    EXPECT_LE(lines[0]["uptime"].get<double>(), lines[1]["uptime"].get<double>());
}

TEST_F(JsonLinesSinkTest, ReopeningAppendsToTheSameFile) {
    for (const char* name : {"first", "second"}) {
        auto sink = JsonLinesSink::open(dir);
        ASSERT_TRUE(sink.ok());
        // The sink dies at the end of each pass, so the second open() meets a finished file.
        sink.value()->customEvent(name);
    }
    auto lines = readLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "first");
    EXPECT_EQ(lines[1]["name"], "second");
}

TEST_F(JsonLinesSinkTest, UnwritableFolderIsAnError) {
    fs::create_directories(dir);
    // A plain file in the middle of the path stops folder creation whatever the user's permissions
    // are.
    std::ofstream(dir / "file") << "x";
    auto sink = JsonLinesSink::open(dir / "file" / "sub");
    ASSERT_FALSE(sink.ok());
    EXPECT_NE(sink.error().find("file"), std::string::npos);
}

TEST(Analytics, OffSendsNothingAndSinkSwapsCleanly) {
    Analytics::setSink(nullptr);
    EXPECT_FALSE(Analytics::enabled());
    Analytics::customEvent("dropped");

    auto mem = std::make_unique<MemorySink>();
    // Usable only until the sink is replaced, so the events are read before the last setSink().
    auto* raw = mem.get();
    Analytics::setSink(std::move(mem));
    Analytics::customEvent("kept");
    EXPECT_EQ(raw->events(), std::vector<std::string>{"kept"});
    Analytics::setSink(nullptr);
}

} // namespace
