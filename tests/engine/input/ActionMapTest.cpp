/*
 * Checks how controls are named, bound to actions and read. The first tests work on bindings and
 * an ActionMap alone: names must survive writing and parsing, a slot takes controls of its own
 * device, and shared controls are reported. The later ones feed presses, releases and wheel values
 * into an Input and read them back as actions. There EndFrame marks the border between frames: it
 * ends the edges but leaves held controls held.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/ActionMap.h"
#include "engine/input/Input.h"

namespace horde::test {
namespace {

TEST(InputBinding, EveryKindOfControlIsWrittenAndReadBackByName) {
    struct Case {
        InputBinding binding;
        const char* name;
    };
    // The written name need not be the enumerator's: Alpha3 is written as "3". An empty binding
    // has a name as well, so an unbound slot can be written and read back.
    const Case cases[] = {
        {InputBinding{}, "None"},
        {InputBinding::ForKey(Key::LeftShift), "LeftShift"},
        {InputBinding::ForKey(Key::Alpha3), "3"},
        {InputBinding::ForMouse(2), "Mouse2"},
        {InputBinding::ForWheel(true), "WheelUp"},
        {InputBinding::ForWheel(false), "WheelDown"},
        {InputBinding::ForGamepad(GamepadButton::RightTrigger), "Pad:RightTrigger"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.binding.Name(), c.name);
        EXPECT_EQ(InputBinding::Parse(c.name), c.binding);
    }
    EXPECT_EQ(InputBinding::Parse("pad:a"), InputBinding::ForGamepad(GamepadButton::A)) << "case-insensitive";
    // Each string misses by a little: a button number out of range on either side, text left over
    // after the number, a prefix with nothing or an unknown button behind it, a wheel without a
    // direction.
    for (const char* nonsense : {"", "Mouse3", "Mouse-1", "Mouse1x", "Pad:", "Pad:Z", "Wheel", "F13"}) {
        EXPECT_FALSE(InputBinding::Parse(nonsense)) << nonsense;
    }
}

TEST(ActionMap, ABindingOfTheOtherDeviceIsRefusedAndTheSlotKeepsItsControl) {
    ActionMap map = ActionMap::Defaults();
    // Bind answers with a message for the user, and with an empty string when it has bound the
    // control. The text names the control and the column it belongs in, and is compared word for
    // word.
    EXPECT_EQ(map.Bind(InputAction::Jump, BindingSlot::Gamepad, InputBinding::ForKey(Key::Space)),
              "Space is not a gamepad button; bind it in the keyboard and mouse column");
    EXPECT_EQ(
        map.Bind(InputAction::Jump, BindingSlot::KeyboardMouse, InputBinding::ForGamepad(GamepadButton::B)),
        "Pad:B is a gamepad button; bind it in the gamepad column");
    // Read after both refusals: the slots still hold the default A and Space, so a refused call
    // must check before it writes.
    EXPECT_EQ(map.Binding(InputAction::Jump, BindingSlot::Gamepad),
              InputBinding::ForGamepad(GamepadButton::A));
    EXPECT_EQ(map.Binding(InputAction::Jump, BindingSlot::KeyboardMouse), InputBinding::ForKey(Key::Space));
    EXPECT_EQ(map.Bind(InputAction::Jump, BindingSlot::Gamepad, InputBinding{}), "")
        << "unbinding is allowed";
}

TEST(ActionMap, ConflictsNameEveryOtherActionOnTheSameControlOfTheSameSlot) {
    ActionMap map = ActionMap::Defaults();
    for (std::size_t i = 0; i < ActionMap::actionCount; ++i) {
        for (const BindingSlot slot : {BindingSlot::KeyboardMouse, BindingSlot::Gamepad}) {
            // The cast needs the actions to be numbered from 0 to actionCount - 1 without gaps.
            EXPECT_TRUE(map.Conflicts(static_cast<InputAction>(i), slot).empty())
                << "the defaults share nothing";
        }
    }
    map.Bind(InputAction::Jump, BindingSlot::KeyboardMouse, InputBinding::ForKey(Key::R));
    // Taking a control that is already in use is allowed; the clash is reported by Conflicts and
    // not refused by Bind.
    map.Bind(InputAction::Sprint, BindingSlot::KeyboardMouse, InputBinding::ForKey(Key::R));
    map.Bind(InputAction::Aim, BindingSlot::Gamepad, InputBinding::ForGamepad(GamepadButton::X));
    // Sprint comes before Jump although Jump was bound first, so the order of the result is not
    // that of the binding calls. The action asked about is left out.
    EXPECT_EQ(map.Conflicts(InputAction::Reload, BindingSlot::KeyboardMouse),
              (std::vector<InputAction>{InputAction::Sprint, InputAction::Jump}));
    // The same action has another answer in its other slot: R on the keyboard plays no part here.
    EXPECT_EQ(map.Conflicts(InputAction::Reload, BindingSlot::Gamepad),
              std::vector<InputAction>{InputAction::Aim});
    map.Bind(InputAction::Jump, BindingSlot::KeyboardMouse, InputBinding{});
    map.Bind(InputAction::Sprint, BindingSlot::KeyboardMouse, InputBinding{});
    // Two empty bindings compare equal, so they have to be left out of the search explicitly.
    EXPECT_TRUE(map.Conflicts(InputAction::Jump, BindingSlot::KeyboardMouse).empty())
        << "two unbound share nothing";
}

TEST(InputActions, AnActionAnswersToEachOfItsControlsWithTheirEdges) {
    Input input;
    // Replaces the left mouse button, which fires by default; the gamepad slot keeps its right
    // trigger, used further down.
    input.Bindings().Bind(InputAction::Fire, BindingSlot::KeyboardMouse, InputBinding::ForKey(Key::F));
    EXPECT_FALSE(input.GetAction(InputAction::Fire));
    input.PressMouse(0);
    EXPECT_FALSE(input.GetAction(InputAction::Fire)) << "the old control no longer fires";
    input.Press(Key::F);
    EXPECT_TRUE(input.GetActionDown(InputAction::Fire));
    input.EndFrame();
    EXPECT_TRUE(input.GetAction(InputAction::Fire));
    EXPECT_FALSE(input.GetActionDown(InputAction::Fire));
    input.Release(Key::F);
    input.PressGamepad(GamepadButton::RightTrigger);
    EXPECT_TRUE(input.GetAction(InputAction::Fire)) << "the pad's control holds it";
    // The release and the new press fall in the same frame, so the action is held and released at
    // once. An up edge therefore says that one of its controls was let go, not that the action has
    // ended.
    EXPECT_TRUE(input.GetActionUp(InputAction::Fire)) << "and the key's release still shows";

    // A wheel notch arrives as an axis value whose sign picks the direction, and it counts as a
    // press of the matching action.
    input.SetAxis(Input::wheelAxis, 1.0f);
    EXPECT_TRUE(input.GetActionDown(InputAction::NextWeapon));
    EXPECT_FALSE(input.GetAction(InputAction::PreviousWeapon));
    input.EndFrame();
    EXPECT_FALSE(input.GetAction(InputAction::NextWeapon)) << "a notch lasts one frame";
}

TEST(InputActions, EachControlAloneInAFrameShowsItsEdgesOnThatFrameOnly) {
    struct Case {
        const char* control;
        InputAction action;
        // Takes lambdas without captures; the Input to act on comes in as the argument.
        void (*press)(Input&);
        void (*release)(Input&);  ///< nullptr for a wheel notch, which has no release
    };
    const Case cases[] = {
        {"key", InputAction::Reload, [](Input& in) { in.Press(Key::R); },
         [](Input& in) { in.Release(Key::R); }},
        {"mouse button", InputAction::Fire, [](Input& in) { in.PressMouse(0); },
         [](Input& in) { in.ReleaseMouse(0); }},
        {"pad button", InputAction::Jump, [](Input& in) { in.PressGamepad(GamepadButton::A); },
         [](Input& in) { in.ReleaseGamepad(GamepadButton::A); }},
        {"wheel up", InputAction::NextWeapon, [](Input& in) { in.SetAxis(Input::wheelAxis, 1.0f); }, nullptr},
        {"wheel down", InputAction::PreviousWeapon, [](Input& in) { in.SetAxis(Input::wheelAxis, -1.0f); },
         nullptr},
    };
    for (const Case& c : cases) {
        // A new Input for each control keeps a held one from hiding the edges of the next. The
        // press then falls in the second frame, not in the one the Input started with.
        Input input;
        input.EndFrame();
        c.press(input);
        EXPECT_TRUE(input.GetActionDown(c.action)) << c.control;
        EXPECT_FALSE(input.GetActionUp(c.action)) << c.control;
        input.EndFrame();
        EXPECT_FALSE(input.GetActionDown(c.action)) << c.control << ": only on its first frame";
        if (c.release == nullptr) {
            EXPECT_FALSE(input.GetAction(c.action)) << c.control << ": a notch lasts one frame";
            // The wheel has nothing to let go, so the checks of holding and releasing below do not
            // apply.
            continue;
        }
        EXPECT_TRUE(input.GetAction(c.action)) << c.control;
        // Released one frame after the press, so that the down and up edges are seen apart.
        c.release(input);
        EXPECT_TRUE(input.GetActionUp(c.action)) << c.control;
        EXPECT_FALSE(input.GetActionDown(c.action)) << c.control;
        input.EndFrame();
        EXPECT_FALSE(input.GetActionUp(c.action)) << c.control << ": only on its first frame";
    }
}

TEST(InputActions, AnyPressedSeesKeysMouseButtonsAndPadButtonsOnTheirFirstFrameOnly) {
    Input input;
    EXPECT_FALSE(input.AnyPressed());
    // Each lambda has a type of its own; the plus turns them into plain function pointers, so that
    // the braced list has a single type to loop over.
    for (void (*press)(Input&) : {+[](Input& in) { in.Press(Key::Q); }, +[](Input& in) { in.PressMouse(2); },
                                  +[](Input& in) { in.PressGamepad(GamepadButton::Back); }}) {
        press(input);
        EXPECT_TRUE(input.AnyPressed());
        input.EndFrame();
        EXPECT_FALSE(input.AnyPressed()) << "held is not pressed";
        // The same Input serves all three presses, so the held control is let go and the frame
        // ended before the next one.
        input.ReleaseAll();
        input.EndFrame();
    }
}

}  // namespace
}  // namespace horde::test
