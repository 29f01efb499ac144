#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace horde::test {
namespace {

/// Writes down every change it is told of, one line each.
class Journal final : public InputObserver {
public:
    void KeyChanged(Key key, bool down) override {
        lines.push_back(fmt::format("key {} {}", KeyName(key), down));
    }
    void MouseButtonChanged(int button, bool down) override {
        lines.push_back(fmt::format("button {} {}", button, down));
    }
    void GamepadButtonChanged(GamepadButton button, bool down) override {
        lines.push_back(fmt::format("pad {} {}", GamepadButtonName(button), down));
    }
    void AxisChanged(std::string_view name, float value) override {
        lines.push_back(fmt::format("axis {} {}", name, value));
    }
    void PointerMoved(glm::vec2 position) override {
        lines.push_back(fmt::format("pointer {} {}", position.x, position.y));
    }
    void AxesCleared() override { lines.push_back("axes cleared"); }

    std::vector<std::string> lines;
};

// A recorder replays what it was told; a call that changed nothing must not be told, and one that
// changed the frame's edges must be.
TEST(InputObserverTest, OnlyCallsThatChangeTheStateAreReported) {
    Input input;
    Journal journal;
    input.SetObserver(&journal);

    input.Press(Key::W);
    input.Press(Key::W);    // held already
    input.Release(Key::S);  // not held
    input.ReleaseMouse(0);  // not held
    input.PressMouse(0);
    input.PressMouse(0);  // takes back this frame's press edge
    input.PressMouse(0);  // held, no edge: nothing
    input.PressGamepad(GamepadButton::A);
    input.PressGamepad(GamepadButton::A);    // held already
    input.ReleaseGamepad(GamepadButton::B);  // not held
    input.SetAxis("Mouse X", 2.5f);
    input.SetAxis("Mouse X", 2.5f);
    input.SetMousePosition({0.0f, 0.0f});  // where it is
    input.SetMousePosition({10.0f, 20.0f});
    input.EndFrame();  // the world's own clearing is not feeding
    input.ReleaseAll();
    input.ReleaseAll();  // a second release in one frame takes back the release edge, as with presses

    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"key W true", "button 0 true", "button 0 true", "pad A true",
                                        "axis Mouse X 2.5", "pointer 10 20", "key W false", "button 0 false",
                                        "pad A false", "axes cleared", "button 0 false"}));
    EXPECT_FALSE(input.GetMouseButton(0));
}

}  // namespace
}  // namespace horde::test
