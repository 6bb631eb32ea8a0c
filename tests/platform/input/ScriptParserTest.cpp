/*
 * Feeds script text to the parser and checks the commands, or the error, that come back. Good
 * input gives a list in script order, with the source line kept in each command, and blank and
 * comment lines give no entry. Bad input gives an error with the line and the reason instead of a
 * partial list. The file loader puts the path in front of the same message.
 */
#include "platform/input/ScriptParser.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace zd {
namespace {

TEST(ScriptParser, ReadsEveryCommandWithItsLine) {
    const char* text = R"(# start the game
wait 1.5

tap StartGame
press "Front Lights"
release "Front Lights"   # trailing comment
key space down
key F11 up
drag OrbitCameraSlide -40 12.5
expect-scene Garage
expect-text moneyText 1 250 $
expect-text levelText "Level #3"
screenshot out/garage.png
quit
)";
    auto r = parseScript(text);
    ASSERT_TRUE(r.ok()) << r.error();
    const auto& c = *r;
    // Fourteen lines less one comment and one blank leave twelve commands.
    ASSERT_EQ(c.size(), 12u);

    EXPECT_EQ(c[0].verb, ScriptVerb::Wait);
    EXPECT_EQ(c[0].line, 2);
    EXPECT_FLOAT_EQ(c[0].seconds, 1.5f);
    EXPECT_EQ(c[1].verb, ScriptVerb::Tap);
    EXPECT_EQ(c[1].name, "StartGame");
    EXPECT_EQ(c[1].line, 4);
    EXPECT_EQ(c[2].verb, ScriptVerb::Press);
    // Quotes let a name hold a space, and they are not part of the result. The release line also
    // shows that a comment after the closing quote is dropped.
    EXPECT_EQ(c[2].name, "Front Lights");
    EXPECT_EQ(c[3].verb, ScriptVerb::Release);
    EXPECT_EQ(c[3].name, "Front Lights");
    EXPECT_EQ(c[4].verb, ScriptVerb::Key);
    EXPECT_EQ(c[4].name, "space");
    EXPECT_TRUE(c[4].down);
    EXPECT_FALSE(c[5].down);
    EXPECT_EQ(c[6].verb, ScriptVerb::Drag);
    EXPECT_FLOAT_EQ(c[6].dx, -40);
    EXPECT_FLOAT_EQ(c[6].dy, 12.5f);
    EXPECT_EQ(c[7].verb, ScriptVerb::ExpectScene);
    EXPECT_EQ(c[7].name, "Garage");
    EXPECT_EQ(c[8].verb, ScriptVerb::ExpectText);
    EXPECT_EQ(c[8].name, "moneyText");
    // Unlike a name, the text of expect-text may hold spaces without quotes.
    EXPECT_EQ(c[8].text, "1 250 $") << "the text is the rest of the line";
    EXPECT_EQ(c[9].text, "Level #3") << "quotes keep a hash";
    EXPECT_EQ(c[10].verb, ScriptVerb::Screenshot);
    EXPECT_EQ(c[10].name, "out/garage.png");
    EXPECT_EQ(c[11].verb, ScriptVerb::Quit);
    EXPECT_EQ(c[11].line, 14);
}

TEST(ScriptParser, EmptyAndCommentOnlyScriptsAreEmpty) {
    // The last case covers an indented comment and a Windows line ending, neither of which may
    // turn into a command.
    for (const char* text : {"", "\n\n", "# nothing\n   # still nothing\r\n"}) {
        auto r = parseScript(text);
        ASSERT_TRUE(r.ok()) << r.error();
        EXPECT_TRUE(r->empty());
    }
}

// One faulty line for the parameterised test, with the words its message must contain.
struct BadLine {
    const char* text;
    const char* expected; ///< part of the error
};

class ScriptParserErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptParserErrors, NameTheLineAndTheReason) {
    // The bad line is the third, after a comment and a good command.
    const std::string text = std::string("# header\nwait 0\n") + GetParam().text + "\nquit\n";
    auto r = parseScript(text);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().find("line 3:"), std::string::npos) << r.error();
    EXPECT_NE(r.error().find(GetParam().expected), std::string::npos) << r.error();
}

// Most cases pair a wrong number of arguments with the usage text, or a wrong value with what was
// wanted. Note that wait accepts 0 and refuses negative numbers, while await needs more than 0.
// Too many arguments fail like too few, so a name with a space has to be quoted.
INSTANTIATE_TEST_SUITE_P(Lines, ScriptParserErrors,
                         ::testing::Values(BadLine{"jump 3", "unknown command 'jump'"},
                                           BadLine{"wait", "wait SECONDS"},
                                           BadLine{"wait soon", "number of seconds"},
                                           BadLine{"wait -1", "number of seconds"},
                                           BadLine{"wait 1 2", "wait SECONDS"},
                                           BadLine{"tap", "tap NAME"},
                                           BadLine{"tap a b", "tap NAME"},
                                           BadLine{"tap \"\"", "empty name"},
                                           BadLine{"key", "key KEY down|up"},
                                           BadLine{"key space", "key KEY down|up"},
                                           BadLine{"key hyperspace down", "unknown key 'hyperspace'"},
                                           BadLine{"key space held", "'down' or 'up'"},
                                           BadLine{"drag Knob 10", "drag NAME DX DY"},
                                           BadLine{"drag Knob 10 up", "two numbers"},
                                           BadLine{"expect-text moneyText", "NAME TEXT"},
                                           BadLine{"expect-scene", "expect-scene NAME"},
                                           BadLine{"screenshot", "screenshot FILE"},
                                           BadLine{"quit now", "quit"},
                                           BadLine{"await ArenaWinPopup", "await NAME SECONDS"},
                                           BadLine{"await ArenaWinPopup 0", "seconds > 0"},
                                           BadLine{"await ArenaWinPopup later", "seconds > 0"},
                                           BadLine{"tap \"Front Lights", "unterminated quote"}));

TEST(ScriptParser, FileErrorsNameTheFile) {
    // A file that cannot be opened gives an error result too, and its message must hold the path.
    auto missing = loadScriptFile("/nonexistent/dir/run.script");
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("/nonexistent/dir/run.script"), std::string::npos);

    const std::string path = std::string(ZD_BINARY_DIR) + "/bad_input.script";
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before the loader opens it.
    std::ofstream(path) << "wait 1\nfly away\n";
    auto bad = loadScriptFile(path);
    ASSERT_FALSE(bad.ok());
    EXPECT_NE(bad.error().find(path + ": line 2: unknown command 'fly'"), std::string::npos) << bad.error();
    std::remove(path.c_str());
}

} // namespace
} // namespace zd
