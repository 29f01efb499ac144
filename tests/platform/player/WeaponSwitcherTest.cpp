/*
 * Checks how the held weapon changes, whether another component asks for it or the player presses
 * a control. A switch is a sequence run by whoever starts it, so the tests use a separate caller
 * object, step frames while the sequence runs, and then read the held slot, the visible objects
 * and the draw sound. Input tests let half a second pass after each press, longer than a switch
 * may take. The last tests build a second switcher while its object is inactive, because its slots
 * have to be filled in before it is created.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/input/InputBinding.h"
#include "platform/player/PlayerKitFixture.h"
#include "platform/player/WeaponSwitcher.h"

namespace horde::test {
namespace {

/// Starts a weapon switch on itself, as the match controller and the injector do, and can hide its
/// own object a set time later, which stops what it started.
class SwitchCaller : public Component {
public:
    SequenceHandle Select(WeaponSwitcher& switcher, int index) {
        // The sequence belongs to this component and not to the switcher, so hiding the caller's
        // object cuts the switch off wherever it has got to.
        return StartSequence(switcher.SelectWeapon(index, false, false));
    }
    Sequence HideAfter(float seconds) {
        co_await Wait(seconds);
        gameObject().SetActive(false);
    }
};

class WeaponSwitcherTest : public PlayerKitTest {
protected:
    PlayerRig rig = BuildPlayer();
    WeaponSwitcher& switcher = *rig.switcher;
    GameObject& callerObject = world.CreateObject("Caller");
    SwitchCaller& caller = callerObject.AddComponent<SwitchCaller>();

    // One frame lets the rig start, so each test begins with the rifle held.
    void SetUp() override { Step(); }
};

TEST_F(WeaponSwitcherTest, StartsWithTheStartSlotShownAndTheOthersHidden) {
    EXPECT_GE(switcher.WeaponCount(), 22);
    EXPECT_EQ(switcher.CurrentWeaponIndex(), PlayerRig::rifleSlot);
    EXPECT_EQ(switcher.CurrentWeapon(), rig.rifle);
    EXPECT_TRUE(rig.rifle->gameObject().IsActiveSelf());
    EXPECT_FALSE(rig.sniper->gameObject().IsActiveSelf());
}

TEST_F(WeaponSwitcherTest, ASwitchEndsWithinThreeTenthsOfASecondAndTheNewWeaponDrawsBeforeFiring) {
    const double start = world.time.time;
    const SequenceHandle handle = caller.Select(switcher, PlayerRig::sniperSlot);
    // An ordinary switch does not land at once: the old slot is still the current one, but its
    // weapon can no longer fire.
    EXPECT_EQ(switcher.CurrentWeaponIndex(), PlayerRig::rifleSlot);
    EXPECT_FALSE(rig.rifle->CanFire());  // being put away

    while (caller.IsSequenceRunning(handle)) {
        Step();
        // This limit also ends the loop: a switch that never finished would fail here instead of
        // hanging the test.
        ASSERT_LE(world.time.time - start, WeaponSwitcher::switchTimeLimit);
    }
    EXPECT_EQ(switcher.CurrentWeaponIndex(), PlayerRig::sniperSlot);
    EXPECT_EQ(switcher.CurrentWeapon(), rig.sniper);
    EXPECT_FALSE(rig.rifle->gameObject().IsActiveSelf());
    EXPECT_TRUE(rig.sniper->gameObject().IsActiveSelf());
    EXPECT_EQ(PlayCount("weapon_draw"), 1);

    EXPECT_FALSE(rig.sniper->CanFire());
    // Stepping rounds to whole frames and may fall up to half a frame short, so one more frame
    // makes sure that the draw time has passed.
    StepFor(switcher.drawTime + frameTime);
    EXPECT_TRUE(rig.sniper->CanFire());
}

TEST_F(WeaponSwitcherTest, ASwitchStillLandsWhenItsCallerHidesThreeTenthsOfASecondLater) {
    // The hide is started before the switch and set to the longest time a switch may take, so the
    // switch has to land by that moment or be lost with its caller.
    caller.StartSequence(caller.HideAfter(WeaponSwitcher::switchTimeLimit));
    caller.Select(switcher, PlayerRig::unarmedSlot);
    StepFor(1.0f);
    EXPECT_FALSE(callerObject.IsActiveSelf());
    EXPECT_EQ(switcher.CurrentWeaponIndex(), PlayerRig::unarmedSlot);
    EXPECT_EQ(switcher.CurrentWeapon(), nullptr);
    // Checks that the rifle was really put away, not merely that the index changed.
    EXPECT_FALSE(rig.rifle->gameObject().IsActiveSelf());
}

TEST_F(WeaponSwitcherTest, AnInstantSwitchLandsAtOnce) {
    // No frame is stepped: with both flags set, the switch must finish inside this call, with no
    // sound and no draw time to wait for.
    caller.StartSequence(switcher.SelectWeapon(PlayerRig::sniperSlot, true, true));
    EXPECT_EQ(switcher.CurrentWeaponIndex(), PlayerRig::sniperSlot);
    EXPECT_TRUE(rig.sniper->CanFire());
    EXPECT_EQ(PlayCount("weapon_draw"), 0);
}

TEST_F(WeaponSwitcherTest, SelectingTheHeldSlotChangesNothing) {
    const int before = rig.rifle->AmmoInMagazine();
    caller.Select(switcher, PlayerRig::rifleSlot);
    // Putting the rifle away or drawing it again would block firing, so a shot straight after the
    // call shows that nothing was started.
    EXPECT_TRUE(rig.rifle->TryFire());
    EXPECT_EQ(rig.rifle->AmmoInMagazine(), before - 1);
    EXPECT_EQ(PlayCount("weapon_draw"), 0);
}

TEST_F(WeaponSwitcherTest, ThePlayerPicksWeaponsByNumberKeysAndTheWheel) {
    // Slot 20 holds the first weapon (the rifle), slot 21 the second (the sniper rifle).
    const auto press = [this](Key key) {
        world.input.Press(key);
        Step();
        world.input.Release(key);
        StepFor(0.5f);
    };
    press(Key::Alpha2);
    EXPECT_EQ(switcher.CurrentWeaponIndex(), PlayerRig::sniperSlot);
    press(Key::Alpha1);
    EXPECT_EQ(switcher.CurrentWeaponIndex(), PlayerRig::rifleSlot);
    press(Key::Alpha9);  // no ninth weapon
    EXPECT_EQ(switcher.CurrentWeaponIndex(), PlayerRig::rifleSlot);

    const auto roll = [this](float notches) {
        world.input.SetAxis("Mouse ScrollWheel", notches);
        Step();
        StepFor(0.5f);
    };
    // With two weapons in the slots, a notch up goes from rifle to sniper and a second one wraps
    // round to the rifle. A notch down from there wraps the other way, to the sniper. The empty
    // slots between 0 and 20 are skipped.
    roll(1.0f);
    EXPECT_EQ(switcher.CurrentWeaponIndex(), PlayerRig::sniperSlot);
    roll(1.0f);
    EXPECT_EQ(switcher.CurrentWeaponIndex(), PlayerRig::rifleSlot) << "past the last weapon, the first";
    roll(-1.0f);
    EXPECT_EQ(switcher.CurrentWeaponIndex(), PlayerRig::sniperSlot) << "before the first, the last";

    // The sniper is held at this point, so key 1 would bring back the rifle if the pause did not
    // block it.
    world.SetTimeScale(0.0f);
    press(Key::Alpha1);
    EXPECT_EQ(switcher.CurrentWeaponIndex(), PlayerRig::sniperSlot) << "nothing changes while paused";
}

/// Works the control `binding` names as a player would: down for a frame, then let go.
void Tap(Input& input, const InputBinding& binding, bool down) {
    // Each call does one half of a tap, chosen by the flag. The caller has to step a frame between
    // the two halves, or the press would be gone before it was read.
    switch (binding.kind) {
        case InputBinding::Kind::Key:
            down ? input.Press(static_cast<Key>(binding.code))
                 : input.Release(static_cast<Key>(binding.code));
            break;
        case InputBinding::Kind::MouseButton:
            down ? input.PressMouse(binding.code) : input.ReleaseMouse(binding.code);
            break;
        case InputBinding::Kind::GamepadButton:
            down ? input.PressGamepad(static_cast<GamepadButton>(binding.code))
                 : input.ReleaseGamepad(static_cast<GamepadButton>(binding.code));
            break;
        case InputBinding::Kind::WheelUp:
        case InputBinding::Kind::WheelDown:
            // The wheel has no button state to release: a notch is a value of 1 or -1 on the axis,
            // and letting go sets it back to 0.
            input.SetAxis(Input::wheelAxis, !down                                         ? 0.0f
                                            : binding.kind == InputBinding::Kind::WheelUp ? 1.0f
                                                                                          : -1.0f);
            break;
        case InputBinding::Kind::None:
            break;
    }
}

TEST_F(WeaponSwitcherTest, ThePlayersBindingsChooseTheWeaponNotTheDefaultKeys) {
    struct Case {
        const char* name;
        InputAction action;
        BindingSlot slot;
        const char* bound;    // what the action is bound to, "" to leave the default
        const char* pressed;  // what the player then works
        int expected;         // the slot held afterwards (starting from the rifle)
    };
    // Each case starts from the rifle, so ending on the sniper means the control worked and ending
    // on the rifle means it did nothing. With just two weapons, next and previous both lead to the
    // sniper. The old key and the unbound wheel show that a new binding replaces the default
    // instead of adding to it.
    const Case cases[] = {
        {"weapon 2 on G", InputAction::Weapon2, BindingSlot::KeyboardMouse, "G", "G", PlayerRig::sniperSlot},
        {"its old key, 2, does nothing", InputAction::Weapon2, BindingSlot::KeyboardMouse, "G", "2",
         PlayerRig::rifleSlot},
        {"weapon 2 on the pad's Y", InputAction::Weapon2, BindingSlot::Gamepad, "Pad:Y", "Pad:Y",
         PlayerRig::sniperSlot},
        {"next weapon on E", InputAction::NextWeapon, BindingSlot::KeyboardMouse, "E", "E",
         PlayerRig::sniperSlot},
        {"next weapon off the wheel", InputAction::NextWeapon, BindingSlot::KeyboardMouse, "None", "WheelUp",
         PlayerRig::rifleSlot},
        {"previous weapon on the middle button", InputAction::PreviousWeapon, BindingSlot::KeyboardMouse,
         "Mouse2", "Mouse2", PlayerRig::sniperSlot},
        {"next weapon by the right shoulder", InputAction::NextWeapon, BindingSlot::Gamepad, "",
         "Pad:RightShoulder", PlayerRig::sniperSlot},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one world, so the bindings of the case before must be cleared and the
        // rifle taken up again. If the rifle is already held, selecting it changes nothing.
        world.input.Bindings() = ActionMap::Defaults();
        caller.Select(switcher, PlayerRig::rifleSlot);
        StepFor(0.5f);
        ASSERT_EQ(switcher.CurrentWeaponIndex(), PlayerRig::rifleSlot);
        if (*c.bound != '\0') {
            const std::optional<InputBinding> binding = InputBinding::Parse(c.bound);
            // Stops the test on a name that cannot be parsed, before the optional is dereferenced.
            ASSERT_TRUE(binding.has_value());
            ASSERT_EQ(world.input.Bindings().Bind(c.action, c.slot, *binding), "");
        }
        const std::optional<InputBinding> pressed = InputBinding::Parse(c.pressed);
        ASSERT_TRUE(pressed.has_value());
        Tap(world.input, *pressed, true);
        Step();
        Tap(world.input, *pressed, false);
        StepFor(0.5f);
        EXPECT_EQ(switcher.CurrentWeaponIndex(), c.expected);
    }
}

struct BadSlotCase {
    const char* name;
    int index;
    const char* reason;
};

class BadSlotTest : public WeaponSwitcherTest, public ::testing::WithParamInterface<BadSlotCase> {};

TEST_P(BadSlotTest, IsRefusedWithTheSwitcherNamedAndTheWeaponStays) {
    GameObject& noWeapon = world.CreateObject("Flashlight", &switcher.gameObject());
    // Put in for all four cases but reached only by the one that selects slot 5: the slot holds an
    // object, yet that object has no weapon on it.
    switcher.slots[5] = &noWeapon;
    caller.Select(switcher, GetParam().index);
    // Waits longer than a switch may take, so a refused one that went ahead late would still be
    // caught.
    StepFor(0.5f);
    EXPECT_EQ(switcher.CurrentWeaponIndex(), PlayerRig::rifleSlot);
    EXPECT_TRUE(rig.rifle->gameObject().IsActiveSelf());
    // One entry names the switcher, and the next check looks for the reason, so a refusal tells
    // both where and why.
    ASSERT_EQ(log.Count(switcher.gameObject().Path()), 1);
    EXPECT_EQ(log.Count(GetParam().reason), 1);
}

// The rig has slots 0 to 21, which makes 22 the first index past the end. Slot 7 is within range
// but was never filled.
INSTANTIATE_TEST_SUITE_P(Cases, BadSlotTest,
                         ::testing::Values(BadSlotCase{"negative", -1, "no weapon slot -1"},
                                           BadSlotCase{"past_the_end", 22, "no weapon slot 22"},
                                           BadSlotCase{"empty_slot", 7, "slot 7 holds no object"},
                                           BadSlotCase{"no_weapon_component", 5, "Flashlight"}),
                         CaseName());

TEST_F(WeaponSwitcherTest, ASlotNamingATemplateHoldsACopyUnderTheSwitcher) {
    GameObject& pistolTemplate = world.CreateTemplate("Pistol");
    pistolTemplate.AddComponent<Weapon>();
    GameObject& root = world.CreateObject("Other");
    root.SetActive(false);
    auto& other = root.AddComponent<WeaponSwitcher>();
    other.slots = {Ref<GameObject>(), Ref<GameObject>(pistolTemplate)};
    other.startIndex = 1;
    // Showing the object creates the switcher with its slots already set; the start weapon must be
    // ready at once, with no frame stepped.
    root.SetActive(true);

    Weapon* pistol = other.CurrentWeapon();
    ASSERT_NE(pistol, nullptr);
    // The held weapon must be a copy, placed under the switcher, so the template itself is never
    // shown or changed.
    EXPECT_NE(&pistol->gameObject(), &pistolTemplate);
    EXPECT_EQ(pistol->gameObject().GetParent(), &root);
    EXPECT_TRUE(pistol->IsActiveAndEnabled());
    // Slot 0 is empty, so an instant switch to it leaves nothing held and must hide the copy.
    caller.StartSequence(other.SelectWeapon(0, true, true));
    EXPECT_FALSE(pistol->gameObject().IsActiveSelf());
}

TEST_F(WeaponSwitcherTest, ABadStartSlotStartsUnarmed) {
    GameObject& root = world.CreateObject("Other");
    root.SetActive(false);
    GameObject& weaponObject = world.CreateObject("Pistol", &root);
    weaponObject.AddComponent<Weapon>();
    auto& other = root.AddComponent<WeaponSwitcher>();
    other.slots = {Ref<GameObject>(), Ref<GameObject>(weaponObject)};
    other.unarmedIndex = 0;
    // There are two slots here, so 20 is out of range and the switcher falls back to the unarmed
    // slot 0.
    other.startIndex = 20;
    root.SetActive(true);
    EXPECT_EQ(other.CurrentWeaponIndex(), 0);
    // The pistol is a valid weapon in slot 1, but it must not be picked as a replacement and has
    // to be hidden like any weapon not held.
    EXPECT_FALSE(weaponObject.IsActiveSelf());
    EXPECT_EQ(log.Count(root.Path()), 1);
}

}  // namespace
}  // namespace horde::test
