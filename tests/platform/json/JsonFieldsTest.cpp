// Reading content through from_json: the first bad value stops the read with the file
// and the full field path, numbers outside their stated range are refused (never
// wrapped or turned into infinity), and absent optional fields keep their defaults.
#include "platform/json/JsonFile.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace fixture {

using zd::JsonFields;
using zd::Limits;

enum class Side { Left, Right };

// The JSON library finds this overload by argument lookup, so it has to sit in the same namespace
// as Side. A value of another type, such as a number, simply compares unequal to both words and
// falls through to the refusal. The message holds just the expectation; file and field path are
// put in front of it on the way out, as the "up" case shows.
void from_json(const nlohmann::json& j, Side& side) {
    if (j == "left") side = Side::Left;
    else if (j == "right") side = Side::Right;
    else zd::refuseValue("expected \"left\" or \"right\"");
}

struct Wheel {
    float radius = 0;
    int spokes = 5;
    Side side = Side::Left;
};

// Limits include both ends: the tests read a radius of 2 and 12 spokes without complaint. Fields
// are read in the order listed here, whatever their order in the text, and the first refusal ends
// the read.
void from_json(const nlohmann::json& j, Wheel& w) {
    JsonFields f(j);
    f.required("radius", w.radius, {0.1, 2});
    f.optional("spokes", w.spokes, {3, 12});
    f.optional("side", w.side);
}

struct Car {
    std::string name;
    std::vector<Wheel> wheels;
    // A minimum and a maximum in that order. Limits::pair checks each against the range and also
    // their order, so [640, 340] is refused although both numbers lie within 0 to 1000.
    std::array<float, 2> powerMinMax{100, 200};
    std::vector<float> gears;
    zd::vec3 tint{1};
    bool spare = true;
    uint32_t seed = 1;
};

void from_json(const nlohmann::json& j, Car& c) {
    JsonFields f(j);
    f.required("name", c.name);
    f.required("wheels", c.wheels);
    f.optional("powerMinMax", c.powerMinMax, Limits::pair(0, 1000));
    // Rising here means never falling: equal neighbours pass, so [1.2, 3.5, 3.5] is read, while
    // [3, 3, 2] is refused at index 2.
    f.optional("gears", c.gears, Limits::rising(0.5, 6));
    f.optional("tint", c.tint, {0, 1});
    f.optional("spare", c.spare);
    // The upper bound is the largest uint32_t, written as a double because a double holds it
    // exactly. A float would round it to 4294967296 and blur the edge that the UnsignedOneTooMany
    // case tests.
    f.optional("seed", c.seed, {0, 4294967295.0});
}

} // namespace fixture

namespace {

// Goes through the same two stages as a file on disk, parsing and then reading fields, and passes
// the same name to both so that an error from either stage starts with "car.json: ".
zd::Result<fixture::Car> readCar(const std::string& text) {
    auto json = zd::parseJson(text, "car.json");
    if (!json) return zd::Error{json.error()};
    return zd::readJsonAs<fixture::Car>(*json, "car.json");
}

TEST(JsonFields, ReadsEveryFieldAndKeepsTheDefaultsOfAbsentOnes) {
    // The first wheel leaves out "spokes" and the second leaves out "side", so each default is
    // checked beside a wheel that sets the field. Radius 2, spokes 12, tint 0 and 1 and the seed
    // all sit exactly on a limit.
    auto car = readCar(R"({"name": "Van", "wheels": [{"radius": 0.45, "side": "right"}, {"radius": 2, "spokes": 12}],
                           "gears": [1.2, 3.5, 3.5], "tint": [0, 0.5, 1], "seed": 4294967295})");
    ASSERT_TRUE(car) << car.error();
    EXPECT_EQ(car->name, "Van");
    ASSERT_EQ(car->wheels.size(), 2u);
    EXPECT_FLOAT_EQ(car->wheels[0].radius, 0.45f);
    EXPECT_EQ(car->wheels[0].spokes, 5);
    EXPECT_EQ(car->wheels[0].side, fixture::Side::Right);
    EXPECT_EQ(car->wheels[1].spokes, 12);
    EXPECT_EQ(car->wheels[1].side, fixture::Side::Left);
    EXPECT_EQ(car->powerMinMax, (std::array<float, 2>{100, 200}));
    EXPECT_EQ(car->gears, (std::vector<float>{1.2f, 3.5f, 3.5f}));
    EXPECT_EQ(car->tint, zd::vec3(0, 0.5f, 1));
    EXPECT_TRUE(car->spare);
    EXPECT_EQ(car->seed, 4294967295u);
}

struct BadFile {
    const char* name;
    const char* text;
    const char* error; ///< the whole message
};

// GoogleTest finds this by argument lookup when it prints a parameter. Without it a failing case
// would be shown as the raw bytes of the struct.
void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

class JsonFieldsRefuses : public ::testing::TestWithParam<BadFile> {};

// Compares the entire message, so a change of wording, number format or path format in the reader
// has to be carried into the table below.
TEST_P(JsonFieldsRefuses, WithTheFileAndTheFullFieldPath) {
    auto car = readCar(GetParam().text);
    ASSERT_FALSE(car);
    EXPECT_EQ(car.error(), GetParam().error);
}

// A macro rather than a constant, because adjacent string literals are joined at compile time. The
// wheels in it are valid, which lets the read get past "wheels" to the later field that a case is
// about.
#define WHEELS R"("wheels": [{"radius": 0.4}, {"radius": 0.4}])"

// Values are checked before they are narrowed. 1e39 fits a double but not a float, and 9999999999
// would wrap to 1410065407 in a 32-bit int, yet both are reported as written. 1e400 does not even
// fit a double, so its message quotes the text of the number and still gives the path, also inside
// a list.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonFieldsRefuses,
    ::testing::Values(
        BadFile{"NumberBeyondFloat", R"({"name": "a", "wheels": [{"radius": 0.4}, {"radius": 0.4}, {"radius": 1e39}]})",
                R"(car.json: field "wheels[2].radius": expected 0.1 to 2, got 1e+39)"},
        BadFile{"IntegerThatWouldWrap", R"({"name": "a", "wheels": [{"radius": 0.4, "spokes": 9999999999}]})",
                R"(car.json: field "wheels[0].spokes": expected 3 to 12, got 9999999999)"},
        BadFile{"NegativeIntoUnsigned", R"({"name": "a", )" WHEELS R"(, "seed": -1})",
                R"(car.json: field "seed": expected 0 to 4294967295, got -1)"},
        BadFile{"UnsignedOneTooMany", R"({"name": "a", )" WHEELS R"(, "seed": 4294967296})",
                R"(car.json: field "seed": expected 0 to 4294967295, got 4294967296)"},
        BadFile{"FractionForAWholeNumber", R"({"name": "a", "wheels": [{"radius": 0.4, "spokes": 4.5}]})",
                R"(car.json: field "wheels[0].spokes": expected a whole number)"},
        BadFile{"TextForANumber", R"({"name": "a", "wheels": [{"radius": "big"}]})",
                R"(car.json: field "wheels[0].radius": expected a number)"},
        BadFile{"RequiredMissing", R"({"name": "a", "wheels": [{"radius": 0.4}, {"spokes": 4}]})",
                R"(car.json: field "wheels[1].radius": missing)"},
        BadFile{"RequiredListMissing", R"({"name": "a"})", R"(car.json: field "wheels": missing)"},
        BadFile{"ObjectExpected", R"({"name": "a", "wheels": [{"radius": 0.4}, 7]})",
                R"(car.json: field "wheels[1]": expected an object)"},
        BadFile{"ReversedPair", R"({"name": "a", )" WHEELS R"(, "powerMinMax": [640, 340]})",
                R"(car.json: field "powerMinMax": min 640 is above max 340)"},
        BadFile{"PairOfThree", R"({"name": "a", )" WHEELS R"(, "powerMinMax": [1, 2, 3]})",
                R"(car.json: field "powerMinMax": expected a list of 2 values)"},
        BadFile{"FallingList", R"({"name": "a", )" WHEELS R"(, "gears": [3, 3, 2]})",
                R"(car.json: field "gears[2]": 2 is below the value before it, 3)"},
        BadFile{"VectorComponentOutOfRange", R"({"name": "a", )" WHEELS R"(, "tint": [1, 2, 0]})",
                R"(car.json: field "tint[1]": expected 0 to 1, got 2)"},
        BadFile{"FlagAsNumber", R"({"name": "a", )" WHEELS R"(, "spare": 1})",
                R"(car.json: field "spare": expected true or false)"},
        BadFile{"UnknownEnumerationMember", R"({"name": "a", "wheels": [{"radius": 0.4, "side": "up"}]})",
                R"(car.json: field "wheels[0].side": expected "left" or "right")"},
        BadFile{"NotAnObjectAtTheTop", R"([1, 2])", R"(car.json: expected an object)"},
        BadFile{"NumberNoDoubleHolds", R"({"name": "a", "wheels": [{"radius": 0.4}, {"spokes": 4, "radius": 1e400}]})",
                R"(car.json: field "wheels[1].radius": number too large (1e400))"},
        BadFile{"NumberNoDoubleHoldsInAList", R"({"name": "a", )" WHEELS R"(, "gears": [1, 2, -1e999]})",
                R"(car.json: field "gears[2]": number too large (-1e999))"}),
    [](const auto& info) { return std::string(info.param.name); });

// The stray brace is on the second line of the text. Just the prefix and the line are checked,
// since the wording in between may come from the JSON library.
TEST(JsonFile, SyntaxErrorNamesTheFileAndThePlace) {
    auto json = zd::parseJson("{\"name\": \"a\",\n \"wheels\": [ }", "car.json");
    ASSERT_FALSE(json);
    EXPECT_EQ(json.error().rfind("car.json: not valid JSON: ", 0), 0u) << json.error();
    EXPECT_NE(json.error().find("line 2"), std::string::npos) << json.error();
}

TEST(JsonFile, MissingFileIsNamed) {
    auto json = zd::readJsonFile("/no/such/dir/car.json");
    ASSERT_FALSE(json);
    EXPECT_EQ(json.error(), "/no/such/dir/car.json: cannot be read");
}

// Calling at() for a key that is not there throws from the JSON library itself, outside
// JsonFields. readJson has to turn that exception into an error that carries the file name.
TEST(JsonFile, ReaderReachingPastTheFieldsStillGivesAnError) {
    auto read = zd::readJson(nlohmann::json::object(), "car.json",
                             [](const nlohmann::json& j) { (void)j.at("wheels").size(); });
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().rfind("car.json: ", 0), 0u) << read.error();
}

} // namespace
