/*
 * Drives MatchPauser against the shipped match scene and checks when a lost focus or a press of
 * the Pause control pauses and resumes. SetUp loads the scene into a world with an in-memory
 * preference store. Each test then steps the world, calls the pauser before the frame it should
 * affect, and reads the result from the pause panel and the time scale. Tests of pausing during
 * play must first step past the opening cinematic, which hides the pause button.
 */
#include "app/MatchPauser.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include <gtest/gtest.h>

#include "app/AppTypes.h"
#include "app/MatchSetup.h"
#include "app/OpeningSeconds.h"
#include "app/headless/StandInClips.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputBinding.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/ScopedCurrentPreferenceStore.h"
#include "engine/ui/UiDriver.h"
#include "game/hud/UIManager.h"
#include "game/settings/SettingsController.h"
#include "platform/ads/AdNetworkSettings.h"

namespace horde::test {
namespace {

/// The shipped match scene, stepped in frames of 1/30 s, paused from the window's side.
class MatchPauserTest : public ::testing::Test {
protected:
    // ASSERT is usable here because SetUp is a plain void function, and a fatal failure in it
    // keeps the test body from running on a half-built world.
    void SetUp() override {
        const char* source = std::getenv("HORDE_SOURCE_DIR");
        ASSERT_NE(source, nullptr) << "HORDE_SOURCE_DIR names the source tree (ctest sets it)";
        options.content = std::filesystem::path(source) / "content";
        AppTypes::Register();
        setup.ChooseMatch();
        StandInClips::AddTo(AudioSystem::In(world).Clips());
        ASSERT_TRUE(setup.PrepareWorld(world, AdNetworkSettings{}));
        ASSERT_TRUE(world.LoadSceneNow(MatchSetup::matchScene));
    }

    // A started frame counts as a whole one: 0.05 s takes two frames of 1/30 s, and zero takes
    // none. The time counted is that of the frames, so it goes on while the match is paused.
    void StepFor(float seconds) {
        for (float t = 0.0f; t < seconds; t += 1.0f / 30.0f) {
            world.Step(1.0f / 30.0f);
        }
    }

    // Both signs are needed: the panel switched on and time at a standstill. A pause that did only
    // one of them reads as not paused, which is why tests also compare the time scale with 1.
    bool Paused() const {
        const UIManager* ui = UIManager::instance.Get();
        return ui != nullptr && ui->pausePanel->IsActiveSelf() && world.time.timeScale == 0.0f;
    }

    void PressEscape() { Work(InputBinding::ForKey(Key::Escape)); }

    /// Presses a key, mouse button or pad button for a frame, the pauser reading it first as the window
    /// does, then lets go.
    void Work(const InputBinding& control) {
        Set(control, true);
        pauser.BeforeFrame(world, false);
        world.Step(1.0f / 30.0f);
        // The second frame runs with the control up, so the next call is a new press and not a
        // held one.
        Set(control, false);
        world.Step(1.0f / 30.0f);
    }

    void Set(const InputBinding& control, bool down) {
        // Every kind but a pad button goes through Key, so its code must be a Key value.
        if (control.kind == InputBinding::Kind::GamepadButton) {
            const auto button = static_cast<GamepadButton>(control.code);
            down ? world.input.PressGamepad(button) : world.input.ReleaseGamepad(button);
        } else {
            const auto key = static_cast<Key>(control.code);
            down ? world.input.Press(key) : world.input.Release(key);
        }
    }

    // Looks at the whole hierarchy, so a panel under a hidden parent counts as closed, as does a
    // missing one.
    bool SettingsOpen() const {
        const GameObject* panel = world.Find("/Canvas/SettingsPanel");
        return panel != nullptr && panel->IsActiveInHierarchy();
    }

    // The order matters: `current` refers to `store`, and members are destroyed in reverse, so the
    // world goes first, while its preference store still exists.
    MemoryPreferenceStore store;
    ScopedCurrentPreferenceStore current{store};
    PlayOptions options;
    MatchSetup setup{options, std::cerr};
    World world;
    MatchPauser pauser;
};

TEST_F(MatchPauserTest, LosingTheFocusDuringPlayPausesUntilThePlayerResumes) {
    StepFor(OpeningSeconds(options.content, 0) + 1.0f);  // past the opening cinematic
    ASSERT_FALSE(Paused());
    // True reports that the window has lost the focus. The pauser acts before the step, and the
    // result is read after it.
    pauser.BeforeFrame(world, true);
    world.Step(1.0f / 30.0f);
    EXPECT_TRUE(Paused());

    StepFor(2.0f);
    pauser.BeforeFrame(world, true);  // focus lost again while paused: still paused, nothing toggles
    StepFor(1.0f);
    EXPECT_TRUE(Paused()) << "it stays paused";

    PressEscape();
    EXPECT_FALSE(Paused()) << "Escape resumes, as the resume button does";
    EXPECT_EQ(world.time.timeScale, 1.0f);
    PressEscape();
    EXPECT_TRUE(Paused()) << "and pauses again";
}

TEST_F(MatchPauserTest, NothingIsPressedWhereThePlayerCouldNotPressIt) {
    // The opening cinematic hides the play controls, and with them the pause button.
    world.Step(1.0f / 30.0f);
    // Shows why the presses below do nothing: the pauser finds no pause button that the player
    // could reach.
    EXPECT_FALSE(MatchPauser::ReachableButton(world, MatchPauser::pauseOperation).has_value());
    pauser.BeforeFrame(world, true);
    PressEscape();
    world.Step(1.0f / 30.0f);
    EXPECT_FALSE(Paused());
    EXPECT_EQ(world.time.timeScale, 1.0f);
}

// Rebinding is tested in pairs: the new control must pause, and the old one must no longer do so.
TEST_F(MatchPauserTest, PauseAnswersToWhateverThePlayerBoundItTo) {
    struct Case {
        const char* name;
        BindingSlot slot;
        const char* bound;  // "" keeps the default
        const char* pressed;
        bool pauses;
    };
    const Case cases[] = {
        {"Escape by default", BindingSlot::KeyboardMouse, "", "Escape", true},
        {"Start by default", BindingSlot::Gamepad, "", "Pad:Start", true},
        {"rebound to P", BindingSlot::KeyboardMouse, "P", "P", true},
        {"rebound to P, Escape no longer pauses", BindingSlot::KeyboardMouse, "P", "Escape", false},
        {"the pad's Y instead of Start", BindingSlot::Gamepad, "Pad:Y", "Pad:Y", true},
        {"the pad's Start, rebound away", BindingSlot::Gamepad, "Pad:Y", "Pad:Start", false},
        {"unbound", BindingSlot::KeyboardMouse, "None", "Escape", false},
    };
    StepFor(OpeningSeconds(options.content, 0) + 1.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from the default controls, so that one case's rebinding does not reach
        // the next.
        world.input.Bindings() = ActionMap::Defaults();
        if (*c.bound != '\0') {
            ASSERT_EQ(world.input.Bindings().Bind(InputAction::Pause, c.slot, *InputBinding::Parse(c.bound)),
                      "");
        }
        // Relies on the case before having left the match running, which is why a case that pauses
        // also resumes below.
        ASSERT_FALSE(Paused());
        Work(*InputBinding::Parse(c.pressed));
        EXPECT_EQ(Paused(), c.pauses);
        if (Paused()) {
            Work(*InputBinding::Parse(c.pressed));
            EXPECT_FALSE(Paused()) << "the same control resumes";
        }
    }
}

// Escape must undo one layer per press: first the capture of a new control, then the settings
// panel, then the pause itself. Doing two at once would fail one of the checks in between.
TEST_F(MatchPauserTest, PauseBacksOutOfTheSettingsPanelAndLeavesACaptureToIt) {
    StepFor(OpeningSeconds(options.content, 0) + 1.0f);
    PressEscape();
    ASSERT_TRUE(Paused());
    ASSERT_TRUE(UiDriver(world).Click("/Canvas/PausePanel/SettingsButton"));
    // Gives the click some frames to take effect; the world is stepped although the match is
    // paused.
    StepFor(0.2f);
    ASSERT_TRUE(SettingsOpen());

    // Waiting for Pause's new control, the panel takes Escape (Pause's control now) as that control.
    GameObject* settingsObject = world.Find("/Settings");
    ASSERT_NE(settingsObject, nullptr);
    auto* settings = settingsObject->GetComponent<SettingsController>();
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(UiDriver(world).Click("/Canvas/SettingsPanel/Bindings/Pause/Key"));
    StepFor(0.2f);
    ASSERT_TRUE(settings->IsCapturing());
    // The captured control is the one Pause already had, so Escape still works for the presses
    // that follow.
    PressEscape();
    EXPECT_FALSE(settings->IsCapturing());
    EXPECT_TRUE(SettingsOpen()) << "the press was the capture's";
    EXPECT_TRUE(Paused());

    PressEscape();
    EXPECT_FALSE(SettingsOpen()) << "Pause closes the panel, as its Back button does";
    EXPECT_TRUE(Paused()) << "back in the pause menu";
    PressEscape();
    EXPECT_FALSE(Paused());
}

}  // namespace
}  // namespace horde::test
