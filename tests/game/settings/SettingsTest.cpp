/*
 * Checks that player settings are saved, applied and restored, that controls can be rebound, and
 * that sounds bring up subtitles. The fixture keeps preferences in memory and builds a small
 * world: a camera with a look controller, and label rows for two actions. The settings controller
 * is made only when a test first asks for it, so values written to the store before that play the
 * part of an earlier session. Rebinding tests feed presses into the world's input and step frames,
 * since a capture picks its control up over frames. The subtitle tests add an audio source and a
 * text line to the same world.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/log/LogCapture.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/ScopedCurrentPreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/hud/Subtitles.h"
#include "game/settings/SettingsController.h"
#include "game/state/CommonInfo.h"
#include "game/state/SavedKeys.h"
#include "platform/player/LookController.h"

namespace horde::test {
namespace {

/// A scene with a settings controller wired to a look controller on a camera and a row of binding
/// labels for Fire and Reload.
class SettingsTest : public ::testing::Test {
protected:
    // The order of these members matters. The store must exist before it is made current, and as
    // members are destroyed in reverse, the world goes first, while the store is still current.
    MemoryPreferenceStore store;
    ScopedCurrentPreferenceStore currentStore{store};
    World world;
    // Camera and look controller share one object. Only the look controller is handed to the
    // settings, yet the field of view has to reach this camera.
    GameObject& head = world.CreateObject("Head");
    Camera& camera = head.AddComponent<Camera>();
    LookController& look = head.AddComponent<LookController>();
    GameObject& rows = world.CreateObject("Rows");
    // Null until Controller is first called.
    GameObject* settingsObject = nullptr;

    SettingsTest() {
        // This state is global to the process, so it is reset before and after each test to keep
        // one test from leaking into the next.
        CommonInfo::ResetToProcessStart();
        // Builds Rows/<action>/<column>, the layout in which Cell and the controller look for
        // labels. Other actions, such as Jump, can be bound but have no row here.
        for (const char* action : {"Fire", "Reload"}) {
            GameObject& row = world.CreateObject(action, &rows);
            for (const char* column : {"Key", "Pad", "Conflict"}) {
                GameObject& cell = world.CreateObject(column, &row);
                cell.AddComponent<Text>();
            }
        }
    }

    // Makes the controller on the first call and returns the same one afterwards. Saved values
    // that a test wants applied at the start must be written before that first call.
    SettingsController& Controller() {
        if (settingsObject == nullptr) {
            settingsObject = &world.CreateObject("Settings");
            SettingsController& made = settingsObject->AddComponent<SettingsController>();
            // The references are set before the first frame, because the start needs them to apply
            // what is saved.
            made.look = look;
            made.bindingRows = rows;
            world.Step(1.0f / 60.0f);
        }
        return *settingsObject->GetComponent<SettingsController>();
    }
    // The body runs before the members are destroyed, so the world and its controller still exist
    // when the static state is dropped.
    ~SettingsTest() override {
        SettingsController::Forget();
        CommonInfo::ResetToProcessStart();
    }
    void Step() { world.Step(1.0f / 60.0f); }
    // Works only for the rows and columns built in the constructor; the children found are used
    // without a null check.
    std::string Cell(const char* action, const char* column) const {
        return rows.FindChild(action)->FindChild(column)->GetComponent<Text>()->text;
    }
};

TEST_F(SettingsTest, EachSettingIsSavedUnderItsKeyAndTakesEffectAtOnce) {
    SettingsController& settings = Controller();
    settings.SetVolume(0.25f);
    settings.SetMouseSensitivityX(3.0f);
    settings.SetMouseSensitivityY(0.5f);
    settings.SetInvertY(true);
    settings.SetFieldOfView(90.0f);
    settings.SetGamepadSensitivity(240.0f);
    settings.SetAutoShoot(true);
    settings.SetColourBlindCrosshair(true);
    settings.SetSubtitles(true);
    settings.SetSkipKillCam(true);
    settings.SetReduceFlashes(true);

    // No frame is stepped between the setters and these checks: each setter applies its value
    // itself.
    EXPECT_FLOAT_EQ(AudioListener::GetVolume(), 0.25f);
    EXPECT_FLOAT_EQ(look.sensitivityX, 3.0f);
    EXPECT_FLOAT_EQ(look.sensitivityY, 0.5f);
    EXPECT_TRUE(look.invertY);
    EXPECT_FLOAT_EQ(look.gamepadSensitivity, 240.0f);
    EXPECT_FLOAT_EQ(camera.fieldOfView, 90.0f);
    EXPECT_TRUE(CommonInfo::autoShoot);

    // The game's existing keys keep their types and meaning; the settings' own sit beside them.
    EXPECT_FLOAT_EQ(store.GetFloat("vol", -1.0f), 0.25f);
    // Switches are saved as the integer 1. The fallbacks of -1 differ from every expected value,
    // so a key that was never written fails its check.
    EXPECT_EQ(store.GetInt("autoShoot", -1), 1);
    EXPECT_FLOAT_EQ(store.GetFloat("mouseSensitivityX", -1.0f), 3.0f);
    EXPECT_FLOAT_EQ(store.GetFloat("mouseSensitivityY", -1.0f), 0.5f);
    EXPECT_EQ(store.GetInt("invertY", -1), 1);
    EXPECT_FLOAT_EQ(store.GetFloat("fieldOfView", -1.0f), 90.0f);
    EXPECT_FLOAT_EQ(store.GetFloat("gamepadSensitivity", -1.0f), 240.0f);
    EXPECT_EQ(store.GetInt("crosshairPalette", -1), 1);
    EXPECT_EQ(store.GetInt("subtitles", -1), 1);
    EXPECT_EQ(store.GetInt("skipKillCam", -1), 1);
    EXPECT_EQ(store.GetInt("reduceFlashes", -1), 1);
}

TEST_F(SettingsTest, ASavedSettingIsAppliedWhenTheNextSceneStarts) {
    // Written before the controller exists, as if by an earlier session; its first frame must read
    // them.
    SavedKeys::mouseSensitivityY.Write(store, 4.0f);
    SavedKeys::invertY.Write(store, true);
    SavedKeys::fieldOfView.Write(store, 75.0f);
    store.SetString("keyBindingFire", "F");
    Controller();
    EXPECT_FLOAT_EQ(look.sensitivityY, 4.0f);
    EXPECT_TRUE(look.invertY);
    EXPECT_FLOAT_EQ(camera.fieldOfView, 75.0f);
    EXPECT_EQ(world.input.Bindings().Binding(InputAction::Fire, BindingSlot::KeyboardMouse),
              InputBinding::ForKey(Key::F));
    EXPECT_EQ(Cell("Fire", "Key"), "F");
}

TEST_F(SettingsTest, SavedValuesOutOfRangeOrNamingNoControlFallBackAndSaySo) {
    // Created before the controller, since the messages are logged while it starts.
    LogCapture log;
    SavedKeys::fieldOfView.Write(store, 500.0f);
    // NaN compares false with both ends of a range, so clamping by comparison would let it
    // through. It gets the default 2, while the too large 500 gets the nearest limit, 110.
    SavedKeys::mouseSensitivityX.Write(store, std::nanf(""));
    store.SetString("keyBindingReload", "Banana");
    // Unlike "Banana", Space is a real control, but it does not belong in the gamepad slot; Jump
    // keeps its default A.
    store.SetString("padBindingJump", "Space");
    Controller();
    EXPECT_FLOAT_EQ(camera.fieldOfView, PlayerSettings::maxFieldOfView);
    EXPECT_FLOAT_EQ(look.sensitivityX, 2.0f);
    EXPECT_EQ(world.input.Bindings().Binding(InputAction::Reload, BindingSlot::KeyboardMouse),
              InputBinding::ForKey(Key::R));
    EXPECT_EQ(world.input.Bindings().Binding(InputAction::Jump, BindingSlot::Gamepad),
              InputBinding::ForGamepad(GamepadButton::A));
    EXPECT_TRUE(log.Contains("saved setting \"fieldOfView\" = 500 is outside 50 to 110; 110 serves"));
    EXPECT_TRUE(log.Contains("saved setting \"mouseSensitivityX\" is not a number; 2 serves"));
    EXPECT_TRUE(log.Contains(
        "saved key binding \"keyBindingReload\" = \"Banana\" names no control; the default R serves"));
    EXPECT_TRUE(log.Contains("saved key binding \"padBindingJump\": Space is not a gamepad button"));
}

TEST_F(SettingsTest, RebindingTakesTheNextControlPressedAfterTheClickAndShowsConflicts) {
    SettingsController& settings = Controller();
    // The button is already down when the capture is asked for, so this press must not count as
    // the answer.
    world.input.PressMouse(0);  // the click on the Fire row's key button
    settings.RebindKey("Fire");
    EXPECT_EQ(Cell("Fire", "Key"), "...");
    Step();
    world.input.ReleaseMouse(0);
    Step();
    EXPECT_TRUE(settings.IsCapturing()) << "the click that asked is not the control bound";
    // R is already the key for Reload. The binding is accepted all the same, and the conflict is
    // shown on both rows.
    world.input.Press(Key::R);
    Step();
    EXPECT_FALSE(settings.IsCapturing());

    EXPECT_EQ(store.GetString("keyBindingFire", ""), "R");
    EXPECT_EQ(Cell("Fire", "Key"), "R");
    EXPECT_EQ(Cell("Fire", "Conflict"), "Also Reload");
    EXPECT_EQ(Cell("Reload", "Conflict"), "Also Fire");
    // Both actions answer to R until the player resolves it.
    world.input.Release(Key::R);
    // Ends the earlier press, so that the next one counts as new.
    Step();
    world.input.Press(Key::R);
    // Checked before any further step, because an action counts as going down only in the frame of
    // its press.
    EXPECT_TRUE(world.input.GetActionDown(InputAction::Fire));
    EXPECT_TRUE(world.input.GetActionDown(InputAction::Reload));
    EXPECT_FALSE(world.input.GetActionDown(InputAction::Jump));

    settings.ResetBindings();
    EXPECT_EQ(Cell("Fire", "Key"), "Mouse0");
    EXPECT_EQ(Cell("Fire", "Conflict"), "");
    // Resetting writes the default into the store; it does not merely remove the saved key.
    EXPECT_EQ(store.GetString("keyBindingFire", ""), "Mouse0");
}

TEST_F(SettingsTest, EscapeCancelsARebindBackspaceUnbindsAndThePadColumnTakesOnlyPadButtons) {
    SettingsController& settings = Controller();
    struct Case {
        const char* name;
        BindingSlot slot;
        void (*press)(Input&);
        const char* expected;
    };
    // The lambdas capture nothing, which is what lets them convert to plain function pointers.
    const Case cases[] = {
        {"escape_cancels", BindingSlot::KeyboardMouse, [](Input& in) { in.Press(Key::Escape); }, "Mouse0"},
        {"backspace_unbinds", BindingSlot::KeyboardMouse, [](Input& in) { in.Press(Key::Backspace); },
         "None"},
        {"wheel_binds", BindingSlot::KeyboardMouse, [](Input& in) { in.SetAxis(Input::wheelAxis, -1.0f); },
         "WheelDown"},
        {"pad_ignores_keys", BindingSlot::Gamepad,
         [](Input& in) {
             // Neither key may end up in the pad slot, so the default trigger stays bound.
             in.Press(Key::F);
             in.Press(Key::Escape);
         },
         "Pad:RightTrigger"},
        {"pad_button_binds", BindingSlot::Gamepad, [](Input& in) { in.PressGamepad(GamepadButton::Y); },
         "Pad:Y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the defaults; otherwise "None" from the backspace case, for
        // example, would carry over to the next.
        settings.ResetBindings();
        c.slot == BindingSlot::Gamepad ? settings.RebindPad("Fire") : settings.RebindKey("Fire");
        // Lets the frames around the request pass, so the press that follows is clearly a new one.
        Step();
        Step();
        c.press(world.input);
        Step();
        // A control still held would otherwise reach into the next case.
        world.input.ReleaseAll();
        Step();
        EXPECT_EQ(world.input.Bindings().Binding(InputAction::Fire, c.slot).Name(), c.expected);
        EXPECT_EQ(Cell("Fire", c.slot == BindingSlot::Gamepad ? "Pad" : "Key"), c.expected);
    }
    // Bind answers with an empty text on success and a reason on refusal; a keyboard key is
    // refused for the gamepad slot.
    EXPECT_NE(settings.Bind(InputAction::Fire, BindingSlot::Gamepad, InputBinding::ForKey(Key::F)), "");
}

TEST_F(SettingsTest, TheControlJustBoundPressingItsRowAgainAsksForNothing) {
    // In the window the row's button is clicked on the release of a press, and the pad's A (or Return)
    // activates the focused row as it goes down: the control being bound may press the row again.
    SettingsController& settings = Controller();
    struct Case {
        const char* name;
        BindingSlot slot;
        void (*press)(Input&);
        void (*release)(Input&);
        // Tells when the interface presses the row: with the release for a mouse click, or already
        // with the press for Return and the pad's A.
        bool rowPressedOnRelease;
        const char* expected;
    };
    const Case cases[] = {
        {"the click binds the left button", BindingSlot::KeyboardMouse, [](Input& in) { in.PressMouse(0); },
         [](Input& in) { in.ReleaseMouse(0); }, true, "Mouse0"},
        {"Return binds Return", BindingSlot::KeyboardMouse, [](Input& in) { in.Press(Key::Return); },
         [](Input& in) { in.Release(Key::Return); }, false, "Return"},
        {"the pad's A binds A", BindingSlot::Gamepad, [](Input& in) { in.PressGamepad(GamepadButton::A); },
         [](Input& in) { in.ReleaseGamepad(GamepadButton::A); }, false, "Pad:A"},
    };
    // Uses Reload because Fire is bound to Mouse0 by default: the first case could not tell a new
    // binding from an untouched one.
    const auto rebind = [&settings](BindingSlot slot) {
        slot == BindingSlot::Gamepad ? settings.RebindPad("Reload") : settings.RebindKey("Reload");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings.ResetBindings();
        rebind(c.slot);
        Step();
        Step();
        c.press(world.input);
        // The row is pressed again in the very frame the control goes down, before a step has let
        // the capture take it.
        if (!c.rowPressedOnRelease) {
            rebind(c.slot);
        }
        Step();
        Step();
        c.release(world.input);
        // Here the capture has already ended, two frames ago, and the click arrives with the
        // release. It belongs to the press just bound and must not open a new capture.
        if (c.rowPressedOnRelease) {
            rebind(c.slot);
        }
        Step();
        EXPECT_EQ(world.input.Bindings().Binding(InputAction::Reload, c.slot).Name(), c.expected);
        EXPECT_FALSE(settings.IsCapturing()) << "no second capture";
        EXPECT_EQ(Cell("Reload", c.slot == BindingSlot::Gamepad ? "Pad" : "Key"), c.expected);

        // One more frame separates the release from the next press of the row, which is then a
        // request of its own.
        Step();
        rebind(c.slot);
        EXPECT_TRUE(settings.IsCapturing()) << "a later press of the row asks again";
        settings.Close();
    }
}

TEST_F(SettingsTest, RebindingAnActionThatDoesNotExistIsRefusedByName) {
    LogCapture log;
    // The name matches no action, so no capture begins. The second call to Controller returns the
    // same object, so the check below looks at the controller that refused.
    Controller().RebindKey("Dance");
    EXPECT_FALSE(Controller().IsCapturing());
    EXPECT_TRUE(log.Contains("SettingsController at /Settings: no action named \"Dance\" to rebind"));
}

/// A subtitle line per sound while subtitles are on.
class SubtitlesTest : public SettingsTest {
protected:
    // The base fixture is complete before these are initialised, so the world is ready, and the
    // line can be made as a child of the Hud.
    GameObject& hud = world.CreateObject("Hud");
    Text& line = world.CreateObject("Line", &hud).AddComponent<Text>();
    AudioSource& source = hud.AddComponent<AudioSource>();
    Subtitles& subtitles = hud.AddComponent<Subtitles>();

    SubtitlesTest() {
        // The lengths are chosen around the minimum of 2 s: the splat is shorter and the wind
        // longer. "mystery" gets no caption on purpose.
        AudioSystem::In(world).Clips().Add(AudioClip("kill_splat", 0.6f));
        AudioSystem::In(world).Clips().Add(AudioClip("ambient_wind", 6.0f));
        AudioSystem::In(world).Clips().Add(AudioClip("mystery", 1.0f));
        subtitles.subtitleText = line;
        subtitles.captions = {{"kill_splat", "[Zombie splatters]"}, {"ambient_wind", "[Wind howls]"}};
        subtitles.minimumSeconds = 2.0f;
    }
    void Play(const char* clip) {
        source.clip = clip;
        source.Play();
    }
};

TEST_F(SubtitlesTest, ASoundShowsItsCaptionWhileItPlaysAndAtLeastTheMinimumTime) {
    Controller().SetSubtitles(true);
    Play("ambient_wind");
    // A one-shot sounds on top of the clip already playing, so both captions are up together, in
    // the order the sounds began.
    source.PlayOneShot("kill_splat");
    Step();
    EXPECT_EQ(line.text, "[Wind howls]\n[Zombie splatters]");
    for (int i = 0; i < 150; ++i) {  // 2.5 s: the splat's 0.6 s clip stays up the minimum 2 s
        Step();
    }
    EXPECT_EQ(subtitles.Shown(), std::vector<std::string>{"[Wind howls]"});
    // Together with the earlier frames this makes 391, about 6.5 s, which is past the 6 s of the
    // wind.
    for (int i = 0; i < 240; ++i) {
        Step();
    }
    EXPECT_EQ(line.text, "");
}

TEST_F(SubtitlesTest, NothingIsShownWithSubtitlesOffAndAnUncaptionedSoundIsNamedOnce) {
    LogCapture log;
    Controller().SetSubtitles(false);
    Play("kill_splat");
    Step();
    EXPECT_EQ(line.text, "");
    // The splat played while subtitles were off. Its caption would still be within the 2 s minimum
    // here, so the empty line below also shows that it is not brought up late.
    Controller().SetSubtitles(true);
    Play("mystery");
    Play("mystery");
    Step();
    EXPECT_EQ(line.text, "");
    EXPECT_EQ(log.Count("Subtitles at /Hud: no caption for the sound \"mystery\"; add one to captions"), 1);
}

TEST_F(SubtitlesTest, ARepeatedSoundKeepsOneLineAndTheNewestLinesShow) {
    Controller().SetSubtitles(true);
    // Four sounds have three different captions, and the repeated splat takes one line. With room
    // for two, the oldest, the splat, gives way to the wind and the click.
    subtitles.maxLines = 2;
    subtitles.captions.push_back({"mystery", "[Something clicks]"});
    for (const char* clip : {"kill_splat", "kill_splat", "ambient_wind", "mystery"}) {
        source.PlayOneShot(clip);
    }
    Step();
    EXPECT_EQ(subtitles.Shown(), (std::vector<std::string>{"[Wind howls]", "[Something clicks]"}));
}

}  // namespace
}  // namespace horde::test
