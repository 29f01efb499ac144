/*
 * Feeds mouse events into a world's input and checks what the touch kit reports as pointers. Press
 * and release flags belong to a single frame, so each test feeds input, reads the kit and only
 * then steps the world. The left-out order would matter: reading after the step would miss the
 * frame in which an event happened. The last test sends its events through a parsed input script
 * instead of feeding them directly.
 */
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <gtest/gtest.h>
#include <glm/vec2.hpp>

#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "platform/touch/TouchInput.h"

namespace horde::test {
namespace {

/// What the kit reports in one frame.
struct Seen {
    bool pressed;
    bool held;
    bool released;
    int pointers;
    PointerPhase phase;

    // Compares all five fields, so a whole frame is checked at once.
    bool operator==(const Seen&) const = default;
};

/// Feeds the world's input as a frontend or script does, then reads the kit in a component-like
/// probe between the feed and the end of the frame.
class TouchInputTest : public ::testing::Test {
protected:
    // Asks for pointer 0 even when nothing touches. Its phase is then Ended, the same as in the
    // frame of a release, and the pointer count tells the two apart.
    Seen Read() const {
        return {TouchInput::PrimaryPressedThisFrame(), TouchInput::PrimaryHeld(),
                TouchInput::PrimaryReleasedThisFrame(), TouchInput::PointerCount(),
                TouchInput::GetPointer(0).phase};
    }
    void EndFrame() { world.Step(0.02f); }

    World world;
};

TEST_F(TouchInputTest, APressIsReportedInItsOwnFrameOnlyThenHeldUntilLifted) {
    std::vector<Seen> frames;
    frames.push_back(Read());
    EndFrame();
    world.input.PressMouse(TouchInput::primaryButton);
    frames.push_back(Read());
    EndFrame();
    frames.push_back(Read());
    EndFrame();
    // The frame of the release still counts one pointer, with phase Ended; the count falls to zero
    // in the frame after it.
    world.input.ReleaseMouse(TouchInput::primaryButton);
    frames.push_back(Read());
    EndFrame();
    frames.push_back(Read());

    const std::vector<Seen> expected{
        {false, false, false, 0, PointerPhase::Ended},  // nothing touches
        {true, true, false, 1, PointerPhase::Began},   {false, true, false, 1, PointerPhase::Held},
        {false, false, true, 1, PointerPhase::Ended},  {false, false, false, 0, PointerPhase::Ended},
    };
    EXPECT_EQ(frames, expected);
}

TEST_F(TouchInputTest, ATapWithinOneFrameStillCountsAsAPress) {
    world.input.PressMouse(0);
    world.input.ReleaseMouse(0);
    // Pressed and released are both true while held is false, and the phase reads Began: the press
    // takes precedence over the release.
    EXPECT_EQ(Read(), (Seen{true, false, true, 1, PointerPhase::Began}));
}

TEST_F(TouchInputTest, OtherMouseButtonsAreNotThePrimaryPointer) {
    world.input.PressMouse(1);
    world.input.PressMouse(2);
    EXPECT_EQ(Read(), (Seen{false, false, false, 0, PointerPhase::Ended}));
}

TEST_F(TouchInputTest, PointersStandWhereTheMouseIs) {
    world.input.SetMousePosition(glm::vec2(320.0f, 200.0f));
    world.input.PressMouse(0);
    EXPECT_EQ(TouchInput::PrimaryPosition(), glm::vec2(320.0f, 200.0f));
    const Pointer pointer = TouchInput::GetPointer(0);
    EXPECT_EQ(pointer.id, 0);
    EXPECT_EQ(pointer.position, glm::vec2(320.0f, 200.0f));
    EXPECT_EQ(TouchInput::GetPointer(1).phase, PointerPhase::Ended) << "past the pointers of the frame";
}

TEST_F(TouchInputTest, AnInputScriptPressesThePrimaryPointerAsAHeadlessRunDoes) {
    auto parsed = InputScript::Parse("0.5 mouse-press 0\n0.6 mouse-release 0\n", "tap.txt");
    ASSERT_TRUE(std::holds_alternative<InputScript>(parsed));
    InputScript& script = std::get<InputScript>(parsed);
    // The script holds no clicks, so this stand-by callback just returns an empty optional.
    const InputScript::Clicker noClicks = [](std::string_view) { return std::optional<std::string>(); };
    std::vector<bool> pressed;
    // The times go straight to the script and do not depend on the world's 0.02 s steps. Nothing
    // is due at 0.4, the press lands at 0.5, the button is merely held at 0.55 and the release
    // comes at 0.6, so one sample of four reports a press.
    for (const double now : {0.4, 0.5, 0.55, 0.6}) {
        script.ApplyDue(now, world.input, noClicks);
        pressed.push_back(TouchInput::PrimaryPressedThisFrame());
        EndFrame();
    }
    EXPECT_EQ(pressed, (std::vector<bool>{false, true, false, false}));
}

}  // namespace
}  // namespace horde::test
