// Reading world files: what a designer gets wrong is refused with the file and the
// field named; a bad file still leaves a world the session can start in.
#include "WorldFixture.h"

#include "content/worlds/WorldDescription.h"
#include "platform/core/GameObject.h"

#include <fstream>

namespace ZantorGames::testing {
namespace {

using nlohmann::json;

json minimalWorld() {
    json mats = json::array();
    for (const char* m : {"ramp", "marker", "ice", "barrier", "platform", "stone"}) mats.push_back({{"name", m}});
    return {{"name", "Test"},
            {"materials", mats},
            {"kinds", {{{"name", "Wall"}, {"parts", {{{"shape", "box"}, {"size", {4, 2, 1}}, {"material", "stone"}}}}}}},
            {"props", {{{"kind", "Wall"}, {"scatter", 3}}}}};
}

TEST(WorldDescription, MinimalFileReadsWithDefaults) {
    auto w = parseWorldDescription(minimalWorld(), "Test.json");
    ASSERT_TRUE(w) << w.error();
    EXPECT_EQ(w->name, "Test");
    EXPECT_EQ(w->kinds.size(), 1u);
    EXPECT_FLOAT_EQ(w->terrain.cellSize, 4);
    EXPECT_FALSE(w->markers.hasStart);
}

struct BadCase {
    const char* what;
    const char* pointer; ///< JSON pointer to change
    json value;
    const char* expected; ///< part of the error
};

class BadWorldFile : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadWorldFile, IsRefusedNamingTheField) {
    json j = minimalWorld();
    j[json::json_pointer(GetParam().pointer)] = GetParam().value;
    auto w = parseWorldDescription(j, "Test.json");
    ASSERT_FALSE(w) << GetParam().what;
    EXPECT_NE(w.error().find("Test.json"), std::string::npos) << w.error();
    EXPECT_NE(w.error().find(GetParam().expected), std::string::npos) << w.error();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadWorldFile,
    ::testing::Values(BadCase{"unknown shape", "/kinds/0/parts/0/shape", "pyramid", "kinds[0].parts[0].shape"},
                      BadCase{"unknown material", "/kinds/0/parts/0/material", "gold", "kinds[0].parts[0].material"},
                      BadCase{"unknown kind", "/props/0/kind", "Tower", "props[0].kind"},
                      BadCase{"size not three numbers", "/kinds/0/parts/0/size", json::array({1, 2}), "parts[0].size"},
                      BadCase{"text for a number", "/terrain/size", "big", "terrain.size"},
                      BadCase{"cell too coarse", "/terrain/cellSize", 900, "terrain.cellSize"},
                      BadCase{"road of one point", "/roads", json::array({{{"points", {{0, 0}}}}}), "roads[0].points"},
                      BadCase{"road to a missing index", "/props/0/road", 2, "props[0].road"},
                      BadCase{"missing builder material", "/materials/0/name", "wood", "\"ramp\""}),
    [](const auto& info) {
        std::string n = info.param.what;
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

TEST(WorldDescription, UnreadableWorldStillGivesAStartMarkerAndLogsTheReason) {
    const std::string dir = std::string(ZD_BINARY_DIR) + "/broken_worlds";
    std::filesystem::create_directories(dir + "/worlds");
    std::ofstream(dir + "/worlds/Desert.json") << "{ \"name\": \"Desert\", \"terrain\": { \"size\": \"huge\" } }";
    zd::LogCapture log;
    zd::Engine engine;
    zd::PhysicsWorld::install(engine);
    registerWorldScenes(engine.scenes(), dir);
    engine.scenes().loadScene("Desert");
    engine.step();
    EXPECT_TRUE(log.contains("terrain.size", zd::LogLevel::Error));
    EXPECT_NE(zd::GameObject::findWithTag("StartPosition"), nullptr);
}

} // namespace
} // namespace ZantorGames::testing
