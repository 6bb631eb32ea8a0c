// Script commands reach the controls through the event system: a tap clicks,
// expect-text compares what is shown, a missing control waits and then fails.
#include "UiFixture.h"

#include "platform/input/ScriptParser.h"
#include "platform/input/ScriptRunner.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiScriptHandlers.h"

namespace zd::test {
namespace {

class UiScriptTest : public UiFixture {
protected:
    // Parses the script, runs it to its end on the fixture's engine and returns the runner for
    // inspection. The engine owns the runner, so the pointer must not outlive the fixture. A
    // script that does not parse is recorded as a failure and replaced by an empty command list.
    ScriptRunner* run(const std::string& script) {
        auto parsed = parseScript(script);
        EXPECT_TRUE(parsed.ok());
        auto* r = engine.addSystem(std::make_unique<ScriptRunner>(parsed.ok() ? *parsed : std::vector<ScriptCommand>{}));
        // Kept below the limit of 5 given to runUntil, so a command waiting for its control fails
        // in the runner, with a message, before the loop gives up.
        r->setPendingTimeout(1);
        installUiScriptHandlers(*r);
        engine.runUntil([&] { return r->finished(); }, 5);
        return r;
    }
};

TEST_F(UiScriptTest, TapClicksAndExpectTextReadsTheLabel) {
    Button* b = ui::createButton("onBuyFunction", &canvas->gameObject(), vec2(0.5f), vec2(0), vec2(200, 60), "Buy");
    Text* money = ui::createText("moneyText", &canvas->gameObject(), vec2(0), vec2(0), vec2(200, 40), "5000");
    b->onClick.addListener([&] { money->text = "4000"; });
    // The first check pins the text before the tap; the last can pass only if the tap ran the
    // listener.
    ScriptRunner* r = run("expect-text moneyText 5000\ntap onBuyFunction\nexpect-text moneyText 4000\n");
    EXPECT_TRUE(r->finished());
    EXPECT_FALSE(r->failed()) << r->failure();
}

TEST_F(UiScriptTest, MissingControlTimesOutWithItsName) {
    ScriptRunner* r = run("tap nowhere\n");
    ASSERT_TRUE(r->failed());
    EXPECT_NE(r->failure().find("nowhere"), std::string::npos) << r->failure();
}

TEST_F(UiScriptTest, WrongTextFailsWithWhatWasShown) {
    ui::createText("levelText", &canvas->gameObject(), vec2(0), vec2(0), vec2(200, 40), "Level 2");
    ScriptRunner* r = run("expect-text levelText Level 3\n");
    ASSERT_TRUE(r->failed());
    // The message must quote the text on the label, not just the text the script wanted.
    EXPECT_NE(r->failure().find("Level 2"), std::string::npos) << r->failure();
}

} // namespace
} // namespace zd::test
