/*
 * Runs MatchPauser against the shipped match scene without a window. Each simulated frame hands
 * the pauser the world and whether focus was lost, then steps the world so that the result can be
 * read from the pause panel and the time scale. The tests cover pausing and resuming during play,
 * and requests made during the opening cinematic, when neither may take effect.
 */
#include "app/OpeningSeconds.h"
#include "app/window/MatchPauser.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include <gtest/gtest.h>

#include "app/AppTypes.h"
#include "app/MatchSetup.h"
#include "app/headless/StandInClips.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/ScopedCurrentPreferenceStore.h"
#include "game/hud/UIManager.h"
#include "platform/ads/AdNetworkSettings.h"

namespace horde::test {
namespace {

/// The shipped match scene, stepped in frames of 1/30 s, paused from the window's side.
class MatchPauserTest : public ::testing::Test {
protected:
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

    void StepFor(float seconds) {
        for (float t = 0.0f; t < seconds; t += 1.0f / 30.0f) {
            world.Step(1.0f / 30.0f);
        }
    }

    // Both signs are required, so a shown panel with time still running counts as not paused. A
    // false result therefore doesn't prove that time runs, which is why the tests also compare
    // timeScale with 1.
    bool Paused() const {
        const UIManager* ui = UIManager::instance.Get();
        return ui != nullptr && ui->pausePanel->IsActiveSelf() && world.time.timeScale == 0.0f;
    }

    // The key goes down before BeforeFrame so the pauser can see it, and comes up after the step
    // so that the next call is a fresh press.
    void PressEscape() {
        world.input.Press(Key::Escape);
        pauser.BeforeFrame(world, false);
        world.Step(1.0f / 30.0f);
        world.input.Release(Key::Escape);
    }

    // Members are built in this order and destroyed in reverse, so the store outlives the scope
    // that makes it current, and both outlive the world.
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
    pauser.BeforeFrame(world, true);
    world.Step(1.0f / 30.0f);
    EXPECT_TRUE(Paused());

    // StepFor never calls the pauser, so these two seconds show that the pause holds without being
    // renewed.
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
    EXPECT_FALSE(MatchPauser::ReachableButton(world, MatchPauser::pauseOperation).has_value());
    // Both routes are tried, lost focus and then Escape, and one more step follows so that a late
    // effect would still be caught.
    pauser.BeforeFrame(world, true);
    PressEscape();
    world.Step(1.0f / 30.0f);
    EXPECT_FALSE(Paused());
    EXPECT_EQ(world.time.timeScale, 1.0f);
}

}  // namespace
}  // namespace horde::test
