/*
 * Checks the parser of the replay text format on recordings written out by hand. Recording() puts
 * a valid header in front of a body, so a test spells out just the lines it is about. Parse()
 * returns either the recording or a message, and the tests look at which of the two they got
 * before reading it. Two tests follow good text into the fields of the result, and the last one
 * damages the text in one place per case and expects a message that names the file and, where one
 * line is to blame, its number.
 */
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "app/replay/ReplayRecording.h"

namespace horde::test {
namespace {

/// A small recording: two frames, a key and a click before the first, a checkpoint after each.
std::string Recording(std::string_view body) {
    return std::string(
               "horde-replay 1\n"
               "content 00000000000000ff\n"
               "seed 7\n"
               "play mode boss level 2 bosses 3 frame-seconds 0.02 frames 100 matches 1 press next driver "
               "fight "
               "script \"\"\n"
               "ads {\"viewer\":\"watch\"}\n"
               "checkpoint-every 1\n"
               "saved {\"key\":\"Coins\",\"int\":5}\n"
               "start\n") +
           std::string(body);
}

constexpr std::string_view goodBody =
    "d 0.02\n"
    "k W 1\n"
    "u click \"/Canvas/Pause Button\"\n"
    "f\n"
    "r 2\n"
    "c 1 0123456789abcdef\n"
    "n 0 \"/Player position\"\n"
    "o 0 0000abcd\n"
    "a \"Mouse X\" -1.5\n"
    "f\n"
    "c 2 0123456789abcdee\n"
    "g 0 1\n"
    "stop \"could not press\"\n"
    "end 2\n";

TEST(ReplayRecordingTest, AGoodRecordingIsReadWhole) {
    auto parsed = ReplayRecording::Parse(Recording(goodBody), "good.replay");
    // The message is taken out of the variant only if the check fails, which is when the variant
    // holds one.
    ASSERT_TRUE(std::holds_alternative<ReplayRecording>(parsed)) << std::get<std::string>(parsed);
    const ReplayRecording& recording = std::get<ReplayRecording>(parsed);
    // The hash is read as hexadecimal: 00000000000000ff is 255.
    EXPECT_EQ(recording.contentHash, 0xffu);
    EXPECT_EQ(recording.options.seed, 7u);
    EXPECT_EQ(recording.options.mode, BattleType::BossBattles);
    EXPECT_EQ(recording.options.bosses, 3);
    EXPECT_EQ(recording.options.press, EndScreenButton::Next);
    ASSERT_EQ(recording.savedAtStart.size(), 1u);
    EXPECT_EQ(recording.savedAtStart[0].second.intValue, 5);
    EXPECT_EQ(recording.frameCount, 2);
    // The two "f" lines stay two runs of one frame, because events and a checkpoint come between
    // them.
    ASSERT_EQ(recording.frameRuns.size(), 2u);
    EXPECT_EQ(recording.frameRuns[0].eventCount, 2u);
    // The 2 comes from the "r 2" line after the first frame, not from a count of events.
    EXPECT_EQ(recording.frameRuns[0].adReports, 2u);
    ASSERT_EQ(recording.events.size(), 4u);
    EXPECT_EQ(recording.events[1].text, "/Canvas/Pause Button");
    // An exact comparison works because a float holds -1.5 without rounding.
    EXPECT_EQ(recording.events[2].number, -1.5f);
    // An index into events, not a count: the key, the click and the axis come before the last
    // frame, so what follows that frame starts at index 3 of the 4 events.
    EXPECT_EQ(recording.trailingEvents, 3u);
    ASSERT_EQ(recording.checkpoints.size(), 2u);
    EXPECT_TRUE(recording.checkpoints[1].changes[0].gone);
}

TEST(ReplayRecordingTest, AWindowSessionKeepsItsWindowItsGamepadAndItsActionsOnAds) {
    std::string text = Recording(
        "d 0.0071\n"
        "j start 1\n"
        "ad skip\n"
        "f\n"
        "c 1 0123456789abcdef\n"
        "end 1\n");
    // The optional "window" line belongs to the header, between "play" and "ads". Its numbers are
    // width, height and fullscreen, followed by the quoted driver.
    text.insert(text.find("ads "), "window 800 600 1 \"script pause.txt\"\n");
    auto parsed = ReplayRecording::Parse(text, "window.replay");
    ASSERT_TRUE(std::holds_alternative<ReplayRecording>(parsed)) << std::get<std::string>(parsed);
    const ReplayRecording& recording = std::get<ReplayRecording>(parsed);
    ASSERT_TRUE(recording.window.has_value());
    EXPECT_EQ(recording.window->width, 800);
    EXPECT_EQ(recording.window->height, 600);
    EXPECT_TRUE(recording.window->fullscreen);
    EXPECT_EQ(recording.window->driver, "script pause.txt");
    ASSERT_EQ(recording.events.size(), 2u);
    EXPECT_EQ(recording.events[0].kind, ReplayEvent::Kind::PadButton);
    EXPECT_EQ(recording.events[0].pad, GamepadButton::Start);
    EXPECT_TRUE(recording.events[0].down);
    EXPECT_EQ(recording.events[1].kind, ReplayEvent::Kind::AdScreen);
    EXPECT_EQ(recording.events[1].adAction, OverlayAction::Skip);
    EXPECT_FALSE(std::get<ReplayRecording>(
                     ReplayRecording::Parse(Recording("d 0.02\nf\nc 1 0000000000000000\nend 1\n"), "x"))
                     .window.has_value())
        << "a headless session has no window";
}

TEST(ReplayRecordingTest, ADamagedRecordingIsRefusedWithItsLineAndWhatIsWrong) {
    struct Case {
        const char* name;
        std::string text;
        std::string message;
    };
    // The positions found in this copy also hold in each new Recording(""), as the header text is
    // the same. The cases edit such a temporary, and Case copies the result before the temporary
    // ends.
    const std::string header = Recording("");
    for (const Case& c : {
             Case{"empty", "", "bad.replay: the file is empty"},
             Case{"not a replay", "hello\n", "bad.replay:1: not a Horde replay"},
             Case{"no version", "horde-replay\n", "bad.replay:1: the first line names the format version"},
             Case{"header cut", header.substr(0, header.find("ads ")),
                  "bad.replay: the header has no \"start\""},
             Case{"bad seed", Recording("").replace(header.find("seed 7"), 6, "seed -1"),
                  "bad.replay:3: \"seed\" takes a whole number"},
             Case{"bad ad settings", Recording("").replace(header.find("\"watch\""), 7, "\"sleep\""),
                  "bad.replay:5: "},
             Case{"no end", Recording("d 0.02\nf\nc 1 0000000000000000\n"),
                  "bad.replay: the recording has no \"end\" line: it was cut short"},
             Case{"frame before a duration", Recording("f\n"),
                  "bad.replay:9: a frame comes before any frame duration"},
             Case{"unknown key", Recording("k Banana 1\n"), "bad.replay:9: \"k\" takes a key name"},
             Case{"mouse button out of range", Recording("b 7 1\n"),
                  "bad.replay:9: \"b\" takes a mouse button 0, 1 or 2"},
             Case{"unknown gamepad button", Recording("j Turbo 1\n"),
                  "bad.replay:9: \"j\" takes a gamepad button name"},
             Case{"gamepad button neither down nor up", Recording("j A 2\n"), "bad.replay:9: \"j\" takes"},
             Case{"unknown action on an ad", Recording("ad watch\n"),
                  "bad.replay:9: \"ad\" takes close, skip or click"},
             Case{"window without a size",
                  Recording("").insert(header.find("ads "), "window 0 600 0 \"x\"\n"),
                  "bad.replay:5: \"window\" takes the width and height"},
             Case{"axis not a number", Recording("a \"Mouse X\" lots\n"), "bad.replay:9: \"a\" takes"},
             Case{"unclosed quote", Recording("u click \"/Canvas\n"),
                  "bad.replay:9: a quoted string is not closed"},
             Case{"unknown action", Recording("u poke \"/Canvas\"\n"),
                  "bad.replay:9: \"u\" takes a control action"},
             Case{"huge frame count", Recording("d 0.02\nf 99999999999\n"),
                  "bad.replay:10: \"f\" takes a number"},
             Case{"too many frames", Recording("d 0.02\nf 999999999\nf 999999999\n"),
                  "bad.replay:11: too many frames"},
             Case{"endless frame", Recording("d 1e30\n"), "bad.replay:9: \"d\" takes a frame duration"},
             Case{"checkpoint out of step", Recording("d 0.02\nf\nc 5 0000000000000000\n"),
                  "bad.replay:11: a checkpoint of frame 5 comes after frame 1"},
             Case{"entry before a checkpoint", Recording("o 0 00000000\n"),
                  "bad.replay:9: \"o\" belongs to a checkpoint"},
             Case{"entry never named", Recording("d 0.02\nf\nc 1 0000000000000000\no 3 00000000\n"),
                  "bad.replay:12: entry 3 was never named"},
             Case{"gone past the named", Recording("d 0.02\nf\nc 1 0000000000000000\nn 0 \"k\"\ng 0 9\n"),
                  "bad.replay:13: \"g\" takes the first entry number and a count"},
             Case{"end miscounted", Recording("d 0.02\nf\nc 1 0000000000000000\nend 4\n"),
                  "bad.replay:12: \"end\" takes the number of frames played, 1"},
             Case{"line after end", Recording(std::string(goodBody) + "f\n"),
                  "bad.replay:23: nothing may follow the \"end\" line"},
             Case{"overlong line", Recording("say \"" + std::string(70000, 'x') + "\"\n"),
                  "bad.replay:9: the line is longer than 65536 bytes"},
         }) {
        SCOPED_TRACE(c.name);
        auto parsed = ReplayRecording::Parse(c.text, "bad.replay");
        // Text that is wrongly accepted ends the whole test here, as there is no message to
        // compare; the trace above names the case.
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
        // Only the start is compared, so a case may leave the rest of the wording open:
        // "bad.replay:5: " pins down just the file and the line.
        EXPECT_TRUE(std::get<std::string>(parsed).starts_with(c.message)) << std::get<std::string>(parsed);
    }
}

}  // namespace
}  // namespace horde::test
