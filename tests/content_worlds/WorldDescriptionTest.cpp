// Reading world files: what a designer gets wrong is refused with the file and the
// field named; a bad file still leaves a world the session can start in.
#include "WorldFixture.h"

#include "content/worlds/WorldDescription.h"
#include "platform/core/GameObject.h"

#include <fstream>

namespace ZantorGames::testing {
namespace {

using nlohmann::json;

// Builds the smallest world the cases start from: one kind, one prop and the materials. Cases
// address entries by index, so order counts: materials[0] must stay "ramp" for the
// missing-material case, and materials[5] is "stone", whose colour another case spoils.
json minimalWorld() {
    json mats = json::array();
    for (const char* m : {"ramp", "marker", "ice", "barrier", "platform", "stone"}) mats.push_back({{"name", m}});
    // Each inner brace pair holding a key and a value becomes an object member, and the extra
    // outer braces make kinds, parts and props arrays of one object. Dropping a pair of braces
    // changes the JSON's shape without a compile error.
    return {{"name", "Test"},
            {"materials", mats},
            {"kinds", {{{"name", "Wall"}, {"parts", {{{"shape", "box"}, {"size", {4, 2, 1}}, {"material", "stone"}}}}}}},
            {"props", {{{"kind", "Wall"}, {"scatter", 3}}}}};
}

// The file has no terrain and no markers section, so the cell size of 4 and the absent start can
// only come from the description's own defaults.
TEST(WorldDescription, MinimalFileReadsWithDefaults) {
    auto w = parseWorldDescription(minimalWorld(), "Test.json");
    ASSERT_TRUE(w) << w.error();
    EXPECT_EQ(w->name, "Test");
    EXPECT_EQ(w->kinds.size(), 1u);
    EXPECT_FLOAT_EQ(w->terrain.cellSize, 4);
    EXPECT_FALSE(w->markers.hasStart);
}

// One mistake put into an otherwise valid world, so a refusal can only come from that change. The
// expected text is matched as a substring and may hold just the field path or the stated range as
// well.
struct BadCase {
    const char* what;
    const char* pointer; ///< JSON pointer to change
    json value;
    const char* expected; ///< part of the error
};

class BadWorldFile : public ::testing::TestWithParam<BadCase> {};

// Both the file name and the field must stand in the error, since a designer sees only this text.
TEST_P(BadWorldFile, IsRefusedNamingTheField) {
    json j = minimalWorld();
    // A non-const lookup by JSON pointer creates what is absent on the way, so "/terrain/size"
    // works though the minimal world has no terrain.
    j[json::json_pointer(GetParam().pointer)] = GetParam().value;
    auto w = parseWorldDescription(j, "Test.json");
    ASSERT_FALSE(w) << GetParam().what;
    EXPECT_NE(w.error().find("Test.json"), std::string::npos) << w.error();
    EXPECT_NE(w.error().find(GetParam().expected), std::string::npos) << w.error();
}

// Some rows depend on arithmetic or defaults. A ground of 8192 needs cells of at least 8192 / 1024
// = 8, so a cell size of 1 is refused. The reversed scales set only minScale to 3 and rely on the
// default maxScale being smaller. A yaw of 1e39 is valid as a double but beyond the largest float,
// about 3.4e38.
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
                      BadCase{"missing builder material", "/materials/0/name", "wood", "\"ramp\""},
                      // Numbers outside their stated range: a huge ground aborted or filled the memory.
                      BadCase{"terrain of ten thousand kilometres", "/terrain/size", 1e7,
                              "field \"terrain.size\": expected 64 to 8192, got 10000000"},
                      BadCase{"terrain of a hundred kilometres", "/terrain/size", 100000, "terrain.size"},
                      BadCase{"grid too fine for its size", "/terrain", {{"size", 8192}, {"cellSize", 1}},
                              "terrain.cellSize\": expected at least size / 1024"},
                      BadCase{"octaves beyond the noise", "/terrain/noise", json::array({{{"octaves", 50}}}),
                              "terrain.noise[0].octaves"},
                      BadCase{"scatter count that would wrap", "/props/0/scatter", 9999999999LL,
                              "props[0].scatter\": expected 0 to 10000, got 9999999999"},
                      BadCase{"scales reversed", "/props/0/minScale", 3, "props[0].maxScale\": expected no less than minScale"},
                      BadCase{"colour above one", "/materials/5/color", json::array({0.5, 2, 0.5}), "materials[5].color[1]"},
                      BadCase{"ramp turned 1e39 degrees", "/ramps", json::array({{{"at", {0, 0}}, {"yaw", 1e39}}}),
                              "ramps[0].yaw"},
                      BadCase{"camera point without height", "/markers", {{"cameraPath", json::array({json::array({0, 5})})}},
                              "markers.cameraPath[0]"},
                      BadCase{"negative seed", "/seed", -1, "field \"seed\""}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "size not three numbers"
        // becomes "size_not_three_numbers". Two rows whose text differs only in punctuation would
        // clash.
        std::string n = info.param.what;
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

TEST(WorldDescription, EveryShippedWorldReads) {
    int read = 0;
    for (std::string_view name : kWorldSceneNames) {
        auto w = readWorldDescription(worldFile(ZD_ASSET_DIR, name));
        ASSERT_TRUE(w) << w.error();
        // The name inside the file must equal the scene name it is looked up by.
        EXPECT_EQ(w->name, name);
        ++read;
    }
    // Guards against a list that shrank or went empty, which would let the loop pass unseen.
    // Adding a world means raising this number.
    EXPECT_EQ(read, 7);
    EXPECT_TRUE(checkWorldFiles(ZD_ASSET_DIR));
}

TEST(WorldDescription, UnreadableWorldStillGivesAStartMarkerAndLogsTheReason) {
    const std::string dir = std::string(ZD_BINARY_DIR) + "/broken_worlds";
    std::filesystem::create_directories(dir + "/worlds");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the scene loader opens the file.
    std::ofstream(dir + "/worlds/Desert.json") << "{ \"name\": \"Desert\", \"terrain\": { \"size\": \"huge\" } }";
    // Capture starts before the engine exists, so errors logged while scenes are registered or
    // loaded are held too.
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
