/*
 * Loads a small match scene from disk and plays it, which covers the path from scene file to
 * finished match rather than a scene built in code. SetUp puts the shared state back to its start
 * values, registers the types and adds the audio clips before it mounts the content folder. Load
 * then selects the mode, loads the scene, demands a log without errors and runs one frame. From
 * there the tests advance in steps of a tenth of a second and read the scene through object paths.
 */
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/log/LogCapture.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/SceneFileLoader.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/hud/UIManager.h"
#include "game/match/GameManager.h"
#include "game/state/CommonInfo.h"
#include "platform/enemy/EnemyAgent.h"
#include "platform/enemy/EnemyValues.h"
#include "platform/offscreen/OffScreenMarker.h"
#include "platform/player/PlayerKitHooks.h"

namespace horde::test {
namespace {

/// The small match scene of tests/game/fixtures/content, loaded the way the game loads its scenes:
/// a story level with a two-second countdown, an Infinite arena of two enemies, and the interface.
class MatchSceneFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // CommonInfo and the kit hooks are static and outlive a test, so they are reset both here
        // and in TearDown. Otherwise a wave or mode left by one test would change the next.
        CommonInfo::ResetToProcessStart();
        CommonInfo::infiniteLevel = 1;
        PlayerKitHooks::Get().Reset();
        GameTypes::Register();
        AudioSystem& audio = AudioSystem::In(world);
        for (const char* clip : {"hit", "wind", "win"}) {
            audio.Clips().Add(AudioClip(clip, 1.0f));
        }
        const char* source = std::getenv("HORDE_SOURCE_DIR");
        // A fatal check is needed, since building a path from a null pointer on the next line is
        // undefined.
        ASSERT_NE(source, nullptr) << "HORDE_SOURCE_DIR names the source tree (ctest sets it)";
        SceneFileLoader::Mount(world, std::filesystem::path(source) / "tests/game/fixtures/content");
    }
    void TearDown() override {
        PlayerKitHooks::Get().Reset();
        CommonInfo::ResetToProcessStart();
    }

    void Load(BattleType mode) {
        // The mode has to be in place before the scene is loaded and stepped, because it decides
        // what the match sets up.
        CommonInfo::battleType = mode;
        ASSERT_TRUE(world.LoadSceneNow("Gameplay")) << ::testing::PrintToString(log.Texts());
        // The log is read before the first step, so this covers errors from loading the file and
        // not those from the first frame.
        for (const LogCapture::Line& line : log.Lines()) {
            EXPECT_NE(line.level, LogLevel::Error) << line.text;
        }
        world.Step(0.1f);
    }
    void StepFor(float seconds) {
        // Adding a half rounds to the nearest whole number of steps. Without it a quotient just
        // under 10, as 1.0 / 0.1f may give, would be cut to 9 steps.
        for (int i = 0; i < static_cast<int>(seconds / 0.1f + 0.5f); ++i) {
            world.Step(0.1f);
        }
    }
    GameObject& Object(std::string_view path) const {
        GameObject* object = world.ActiveScene()->FindByPath(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
    std::string TextOf(std::string_view path) const { return Object(path).GetComponent<Text>()->text; }

    // The order of these members matters: currentStore refers to store and so must come after it,
    // and world comes last so that it is destroyed first, while the log and the store still exist.
    MemoryPreferenceStore store;
    ScopedCurrentPreferenceStore currentStore{store};
    LogCapture log;
    World world;
};

TEST_F(MatchSceneFileTest, AStoryTimerLevelRunsFromTheFile) {
    Load(BattleType::Story);
    GameManager& match = *GameManager::instance.Get();
    EXPECT_EQ(match.GetStoryLevelCount(), 1);
    EXPECT_TRUE(Object("Yard").IsActiveSelf());
    EXPECT_TRUE(Object("Yard/Gate").IsActiveSelf());
    EXPECT_TRUE(Object("CinematicCamera").IsActiveSelf());
    EXPECT_EQ(TextOf("Canvas/Description/Title"), "Yard");
    const glm::vec3 player = Object("Player").transform().GetPosition();
    EXPECT_FLOAT_EQ(player.x, 51.0f);
    EXPECT_FLOAT_EQ(player.z, 2.0f);

    // One second outlasts the cinematic and leaves the countdown at its full two seconds. Two more
    // seconds finish the game, and the win panel is checked only after a further two, since it
    // does not have to appear with the finish.
    StepFor(1.0f);
    EXPECT_FALSE(Object("CinematicCamera").IsActiveSelf());
    EXPECT_FALSE(Object("Yard/Cinemtics/Camera").IsActiveSelf());
    EXPECT_EQ(TextOf("Canvas/TimerBg/Digits"), "0:2");
    EXPECT_FALSE(UIManager::instance->IsGameFinish());
    StepFor(2.0f);
    EXPECT_TRUE(UIManager::instance->IsGameFinish());
    StepFor(2.0f);
    EXPECT_TRUE(Object("Canvas/Win").IsActiveSelf());
}

TEST_F(MatchSceneFileTest, EnemiesOfTheFileReportTheirDeathsThroughTheirDeathEvent) {
    Load(BattleType::Infinite);
    std::vector<GameObject*> walkers;
    for (const auto& root : world.ActiveScene()->GetRoots()) {
        if (root->GetName() == "Walker") {
            walkers.push_back(root.get());
        }
    }
    ASSERT_EQ(walkers.size(), 2u);

    for (GameObject* walker : walkers) {
        // The damage goes through the enemy's own component and not through the match, so the kill
        // count below is right only if the death event set up in the file reaches the GameManager.
        walker->GetComponent<EnemyAgent>()->Damage(500, AttackerKind::Player, nullptr, 10, false);
    }
    world.Step(0.1f);
    EXPECT_EQ(GameManager::instance->GetNumberOfZombiesKilledInfiniteMode(), 2);
    EXPECT_TRUE(UIManager::instance->IsGameFinish());
    EXPECT_EQ(walkers[0]->GetComponent<OffScreenMarker>(), nullptr);
}

}  // namespace
}  // namespace horde::test
