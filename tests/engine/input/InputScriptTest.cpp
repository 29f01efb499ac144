/*
 * Plays short input scripts, written as text in the tests, through parsing and playback. Parsing
 * gives a variant that holds either a runnable script or a list of problem messages. A good script
 * is driven by ApplyDue with rising times, feeding key, mouse, axis and pad events into an Input
 * and handing clicks to a callback. Bad ones are judged by their messages, which start with the
 * name passed to the parser.
 */
#include <gtest/gtest.h>

#include "engine/input/InputScript.h"
#include "engine/log/LogCapture.h"

namespace horde::test {
namespace {

// ADD_FAILURE marks the test failed without leaving it, and the ASSERT macros cannot be used in a
// function that returns a value. The second parse therefore supplies some script to return.
InputScript ParseOk(std::string_view text) {
    auto parsed = InputScript::Parse(text, "run.script");
    if (auto* problems = std::get_if<std::vector<std::string>>(&parsed)) {
        ADD_FAILURE() << "unexpected problems: " << problems->front();
        return std::get<InputScript>(InputScript::Parse("", "empty"));
    }
    return std::get<InputScript>(std::move(parsed));
}

// The release of W stands above its press in the text, so playing in file order would leave W held
// at the end. EndFrame is never called here, so the press edges made by the second ApplyDue can
// still be read after it.
TEST(InputScript, AppliesEventsInTimeOrderAsTheyFallDue) {
    InputScript script = ParseOk(
        "# comment and blank lines are skipped\n"
        "\n"
        "2.0 release W\n"
        "0.5 press W\n"
        "1.0 axis \"Mouse X\" 3.5\n"
        "1.0 mouse-press 0\n"
        "1.0 pad-press righttrigger\n"
        "2.0 pad-release RightTrigger\n"
        "3.0 click /Canvas/Next\n");
    Input input;
    std::vector<std::string> clicks;
    // Returning nullopt accepts the click; a returned string would be the reason for refusing it.
    auto clicker = [&clicks](std::string_view path) -> std::optional<std::string> {
        clicks.emplace_back(path);
        return std::nullopt;
    };
    script.ApplyDue(0.4, input, clicker);
    EXPECT_FALSE(input.GetKey(Key::W));
    // An event is due at its own time, not just after it: the three lines at 1.0 must have run by
    // now.
    script.ApplyDue(1.0, input, clicker);
    EXPECT_TRUE(input.GetKey(Key::W));
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 3.5f);
    // The script writes "righttrigger" here and "RightTrigger" for the release, so both checks
    // need names matched regardless of case.
    EXPECT_TRUE(input.GetActionDown(InputAction::Fire)) << "the pad's trigger, by the default bindings";
    // One late call catches up on everything between: both releases at 2.0 and the click at 3.0.
    script.ApplyDue(5.0, input, clicker);
    EXPECT_FALSE(input.GetKey(Key::W));
    EXPECT_FALSE(input.GetGamepadButton(GamepadButton::RightTrigger));
    EXPECT_EQ(clicks, (std::vector<std::string>{"/Canvas/Next"}));
    EXPECT_TRUE(script.IsFinished());
}

// Ten bad lines are followed by a good one. Each bad line must give exactly one problem, in file
// order, so problem i belongs to line i + 1.
TEST(InputScript, EachMalformedLineIsReportedWithItsNumber) {
    auto parsed = InputScript::Parse(
        "abc press W\n"
        "-1 press W\n"
        "1.0\n"
        "1.0 press Banana\n"
        "1.0 mouse-press 7\n"
        "1.0 axis Horizontal\n"
        "1.0 click Canvas/Next\n"
        "1.0 jump\n"
        "1.0 axis \"Mouse X 2\n"
        "1.0 pad-press Mouse0\n"
        "1.0 press Space\n",
        "bad.script");
    ASSERT_TRUE(std::holds_alternative<std::vector<std::string>>(parsed));
    const auto& problems = std::get<std::vector<std::string>>(parsed);
    ASSERT_EQ(problems.size(), 10u);
    for (std::size_t i = 0; i < problems.size(); ++i) {
        EXPECT_TRUE(problems[i].starts_with("bad.script:" + std::to_string(i + 1) + ": ")) << problems[i];
    }
    EXPECT_NE(problems[3].find("Banana"), std::string::npos);
    EXPECT_NE(problems[9].find("\"pad-press\" takes one gamepad button name"), std::string::npos)
        << problems[9];
}

TEST(InputScript, AFileThatIsNoScriptIsReportedBrieflyAndNeverEchoedWhole) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> problems;
    };
    const std::string noise(5000, '\x9c');
    // The byte \x01 is the first of the 40 quoted, which leaves 39 for the noise.
    std::string quotedNoise = "\"\\x01";  // the first 40 bytes of the word, escaped
    for (int i = 0; i < 39; ++i) {
        quotedNoise += "\\x9c";
    }
    quotedNoise += "\"...";
    std::string manyBadLines;
    for (int i = 0; i < 25; ++i) {
        manyBadLines += "x\n";
    }
    // The first text is built with an explicit length of 15, because a plain C string would end at
    // its zero byte, the last of those 15.
    const std::vector<Case> cases{
        {"a zero byte on line 2",
         std::string("1 press W\n\x7f\x45LF\0\x01\n", 15) + noise,
         {"b.bin:2: a zero byte: this is not a text file"}},
        {"a word of binary noise",
         "\x01" + noise + " press W\n",
         {"b.bin:1: " + quotedNoise + " is not a time in seconds (0 or more)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto parsed = InputScript::Parse(c.text, "b.bin");
        ASSERT_TRUE(std::holds_alternative<std::vector<std::string>>(parsed));
        EXPECT_EQ(std::get<std::vector<std::string>>(parsed), c.problems);
    }

    auto parsed = InputScript::Parse(manyBadLines, "many.script");
    ASSERT_TRUE(std::holds_alternative<std::vector<std::string>>(parsed));
    const auto& problems = std::get<std::vector<std::string>>(parsed);
    // Ten problems are spelled out and an eleventh entry sums up the rest: 25 - 10 = 15.
    ASSERT_EQ(problems.size(), 11u);
    EXPECT_TRUE(problems[9].starts_with("many.script:10: ")) << problems[9];
    EXPECT_EQ(problems[10], "many.script: 15 more lines with problems");
}

// Both events fall due in the same ApplyDue call, so Q being held shows that the refused click did
// not cut that call short.
TEST(InputScript, RefusedClickIsLoggedWithItsLineAndTheRunGoesOn) {
    InputScript script = ParseOk("1 click /Missing\n2 press Q\n");
    Input input;
    LogCapture log;
    script.ApplyDue(3.0, input, [](std::string_view path) -> std::optional<std::string> {
        return std::string(path) + " does not exist";
    });
    EXPECT_EQ(log.Count("run.script:1: click refused: /Missing does not exist"), 1);
    EXPECT_TRUE(input.GetKey(Key::Q));
}

TEST(InputScript, MissingFileIsAnError) {
    auto loaded = InputScript::Load("/nonexistent/dir/run.script");
    ASSERT_TRUE(std::holds_alternative<std::vector<std::string>>(loaded));
    EXPECT_NE(std::get<std::vector<std::string>>(loaded).front().find("cannot open"), std::string::npos);
}

}  // namespace
}  // namespace horde::test
