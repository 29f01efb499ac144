/*
 * Starts whole matches through the shared fixture and checks what stands in the scene afterwards:
 * which level or arena is shown, where the player is, what the HUD displays and what was logged. A
 * test first changes the fixture's level data, CommonInfo or the saved keys, then calls
 * StartMatch, because setup reads them during the start. Checks on the cinematic and the countdown
 * then advance time with Step or StepFor and look on both sides of the expected moment. CommonInfo
 * is shared static state, so loops that start several matches set again the values their cases
 * depend on.
 */
#include <climits>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Transform.h"
#include "game/fixtures/MatchFixture.h"
#include "game/state/CommonInfo.h"
#include "game/state/SavedKeys.h"
#include "platform/player/WeaponSwitcher.h"

namespace horde::test {
namespace {

using LevelSetupTest = MatchFixture;

// A quaternion and its negation describe the same rotation, so the sign of the dot product is
// dropped. For unit quaternions the value is the cosine of half the angle between them, so 1 means
// equal and the threshold leaves room for rounding only.
bool SameRotation(glm::quat a, glm::quat b) {
    return std::abs(glm::dot(a, b)) > 0.9999f;
}

// The player falls under its own gravity from the frame it is placed, so only x and z tell where.
glm::vec2 Ground(const GameObject& object) {
    const glm::vec3 position = object.transform().GetPosition();
    return {position.x, position.z};
}

// The controller's list begins with a placeholder that does not count as a story level. With three
// real levels, levelToLoad 0 therefore means Level1, and the valid values are 0 to 2.
TEST_F(LevelSetupTest, DropsThePlaceholderAndPlaysLevelToLoadCountedFromTheSecondEntry) {
    StartMatch(BattleType::Story, 0);

    EXPECT_EQ(Match().GetStoryLevelCount(), 3);
    EXPECT_EQ(Match().GetInfo().levelObject.Get(), &Object("Level1"));
    EXPECT_TRUE(IsShown("Level1"));
    EXPECT_FALSE(IsShown("Level2"));
    EXPECT_FALSE(IsShown("Level3"));
    EXPECT_TRUE(IsShown("Level0")) << "the placeholder's object is left as the scene has it";
}

TEST_F(LevelSetupTest, HidesEveryStoryLevelInTheOtherModes) {
    for (BattleType mode : {BattleType::Infinite, BattleType::BossBattles, BattleType::Sniper}) {
        // Starting with 1 instead of 0 makes the check on levelObject below meaningful: it has to
        // be Level2, which the fallback to the first level would not give.
        StartMatch(mode, 1);
        for (const char* level : {"Level1", "Level2", "Level3"}) {
            EXPECT_FALSE(IsShown(level)) << level << " in mode " << static_cast<int>(mode);
        }
        EXPECT_EQ(Match().GetInfo().levelObject.Get(), &Object("Level2")) << "info is taken in every mode";
    }
}

TEST_F(LevelSetupTest, LevelToLoadOutsideTheListFallsBackToTheFirstStoryLevel) {
    // The value 3 is the first one past the end of a three-level list, -1 the first one below it,
    // and INT_MAX would overflow if anything were added to it before the range check.
    for (int levelToLoad : {3, -1, 17, INT_MAX}) {
        log.Clear();
        StartMatch(BattleType::Story, levelToLoad);
        EXPECT_EQ(Match().GetLevelToLoad(), 0) << levelToLoad;
        // The corrected value must also be written back to the shared state, not just kept in the
        // match, because later readers of CommonInfo would otherwise still see the bad index.
        EXPECT_EQ(CommonInfo::levelToLoad, 0) << levelToLoad;
        EXPECT_TRUE(IsShown("Level1")) << levelToLoad;
        EXPECT_EQ(Logged(fmt::format("levelToLoad {} is outside the 3 story levels", levelToLoad)), 1);
    }
}

TEST_F(LevelSetupTest, WithoutStoryLevelsTheSharedLevelIsZeroSoNothingAddsPastTheLargestInt) {
    // With an empty list there is no first level to fall back to, so the shared index itself has
    // to become 0. Infinite mode is used because it can run without a story level.
    levels.clear();
    StartMatch(BattleType::Infinite, INT_MAX);
    EXPECT_EQ(CommonInfo::levelToLoad, 0);
    EXPECT_EQ(Match().GetStoryLevelCount(), 0);
}

TEST_F(LevelSetupTest, StorySetupShowsTheLevelAndPlaysTheOpeningCinematic) {
    // The fixture's list has no placeholder, so index 1 here is Level2 and matches levelToLoad 1
    // in the start below.
    levels[1].startCinematicTime = 2.0f;
    levels[1].levelTitle = "Bridge";
    StartMatch(BattleType::Story, 1);

    EXPECT_TRUE(IsShown("Level2"));
    EXPECT_EQ(Ground(Object("Player")), Ground(Object("Level2/Start")));
    EXPECT_TRUE(IsShown("CinematicCamera"));
    EXPECT_FALSE(IsShown("Canvas/PlayControls"));
    EXPECT_FALSE(IsShown("Canvas/HealthBar"));
    EXPECT_TRUE(IsShown("Canvas/DescriptionPanel"));
    EXPECT_EQ(TextOf("Canvas/DescriptionPanel/Title"), "Bridge");
    EXPECT_FALSE(IsShown("Level2/StartOff"));
    EXPECT_TRUE(IsShown("Level2/StartOn"));
    EXPECT_TRUE(IsShown("Level2/Cinemtics/Camera"));

    // The two steps bracket the cinematic time of 2.0: after 1.9 seconds it must still run, and
    // after 2.1 it must be over. The margin of 0.1 on either side keeps the check independent of
    // the exact frame on which it ends.
    StepFor(1.9f);
    EXPECT_TRUE(IsShown("CinematicCamera")) << "still in the cinematic";
    StepFor(0.2f);
    EXPECT_FALSE(IsShown("CinematicCamera"));
    EXPECT_TRUE(IsShown("Canvas/PlayControls"));
    EXPECT_TRUE(IsShown("Canvas/HealthBar"));
    EXPECT_FALSE(IsShown("Level2/Cinemtics/Camera"));
    EXPECT_FALSE(IsShown("Level2/Cinemtics/Timeline"));
    // Only the children of the cinematic object are switched off; the parent stays active.
    EXPECT_TRUE(IsShown("Level2/Cinemtics"));
}

TEST_F(LevelSetupTest, ACinematicTimeOfZeroReturnsTheHudOnALaterFrame) {
    // A zero wait still ends on a later frame, so the start itself leaves the HUD hidden and the
    // first Step brings it back.
    levels[0].startCinematicTime = 0.0f;
    StartMatch(BattleType::Story, 0);
    EXPECT_FALSE(IsShown("Canvas/PlayControls")) << "not within the start";
    EXPECT_TRUE(IsShown("CinematicCamera"));

    Step();
    EXPECT_TRUE(IsShown("Canvas/PlayControls"));
    EXPECT_FALSE(IsShown("CinematicCamera"));
}

TEST_F(LevelSetupTest, AMissingCinematicPartSkipsOnlyThatStep) {
    struct Case {
        const char* cinematics;
        const char* line;
    };
    // The two cases break the level's cinematic object in different ways, and each must log its
    // own line once. The end of the cinematic must still arrive in both, or the player would be
    // left without controls and the countdown would not begin.
    for (const Case& c : {Case{"none", "has no child \"Cinemtics\""}, Case{"one", "needs two children"}}) {
        log.Clear();
        levels[0].cinematics = c.cinematics;
        levels[0].winType = WinType::Timer;
        levels[0].timer = 5.0f;
        StartMatch(BattleType::Story, 0);
        StepFor(1.0f);

        EXPECT_EQ(Logged(c.line), 1) << c.cinematics;
        EXPECT_TRUE(IsShown("Canvas/PlayControls")) << c.cinematics;
        EXPECT_FALSE(IsShown("CinematicCamera")) << c.cinematics;
        // The text is minutes and seconds without a leading zero, so 5 seconds read as 0:5.
        EXPECT_EQ(TextOf("Canvas/TimerBg/TimerText"), "0:5") << "the countdown still starts";
    }
}

TEST_F(LevelSetupTest, OnlyATimerLevelStartsItsCountdownWhenTheCinematicEnds) {
    levels[0].winType = WinType::Timer;
    levels[0].timer = 30.0f;
    levels[1].winType = WinType::SemiTimerLevel;
    levels[1].timer = 30.0f;

    StartMatch(BattleType::Story, 0);
    // No cinematic time is set here, so the fixture's default applies. It lies between 0.9 and 1.1
    // seconds, which is why the countdown is absent at the first check and present at the second.
    StepFor(0.9f);
    EXPECT_FALSE(IsShown("Canvas/TimerBg")) << "no countdown during the cinematic";
    StepFor(0.2f);
    EXPECT_TRUE(IsShown("Canvas/TimerBg"));
    EXPECT_EQ(TextOf("Canvas/TimerBg/TimerText"), "0:30");

    StartMatch(BattleType::Story, 1);
    // Five seconds is well past the cinematic, so a countdown wrongly started at its end would be
    // visible by now.
    StepFor(5.0f);
    EXPECT_FALSE(IsShown("Canvas/TimerBg")) << "a semi-timer waits for its trigger";
    EXPECT_FALSE(Match().IsSemiTimerLevel());
}

TEST_F(LevelSetupTest, ArenasPlaceThePlayerAndLookAlongTheirPoint) {
    struct Case {
        BattleType mode;
        const char* arena;
        bool movesPlayer;
    };
    for (const Case& c :
         {Case{BattleType::Infinite, "InfiniteArena", true}, Case{BattleType::BossBattles, "BossArena", true},
          Case{BattleType::Sniper, "SniperRange", false}}) {
        // Set on each pass, although just the boss case needs it, so that the boss battle has one
        // boss to spawn.
        CommonInfo::bossesToSpawn = 1;
        StartMatch(c.mode);
        const Transform& point = Object(std::string(c.arena) + "/PlayerPoint").transform();

        EXPECT_TRUE(IsShown(c.arena)) << c.arena;
        EXPECT_TRUE(SameRotation(Match().GetPlayerRotation(), point.GetRotation())) << c.arena;
        // The sniper range turns the view but leaves the player where the scene put it, at -7 on
        // both x and z. The other two arenas move the player onto their point.
        const glm::vec2 expected = c.movesPlayer ? Ground(point.gameObject()) : glm::vec2(-7.0f, -7.0f);
        EXPECT_EQ(Ground(Object("Player")), expected) << c.arena;
    }
}

TEST_F(LevelSetupTest, StoryLooksAlongTheLevelsStartPoint) {
    StartMatch(BattleType::Story, 2);
    EXPECT_TRUE(SameRotation(Match().GetPlayerRotation(), Object("Level3/Start").transform().GetRotation()));
}

TEST_F(LevelSetupTest, SniperMatchStartsWithAutoShootOffAndTheExtraHudHidden) {
    // The saved setting is on, so a false value after the start can come only from the sniper
    // setup and not from a default.
    SavedKeys::autoShoot.Write(store, true);
    CommonInfo::sniperInfiniteZombiesExtra = 2;
    StartMatch(BattleType::Sniper);

    EXPECT_FALSE(CommonInfo::autoShoot);
    EXPECT_FALSE(IsShown("Canvas/ExtraHud"));
    const std::vector<GameObject*> targets = Roots("SniperTarget");
    // Five targets belong to the first sniper wave, and the extra count of 2 set above raises them
    // to 7.
    EXPECT_EQ(targets.size(), 7u);
    EXPECT_EQ(Match().GetSniperEnemiesSpawned().size(), 7u);
    for (const GameObject* target : targets) {
        EXPECT_TRUE(target->IsActiveInHierarchy());
    }
}

TEST_F(LevelSetupTest, BossBattleSpawnsTheFirstBossesUnderTheController) {
    CommonInfo::bossesToSpawn = 2;
    StartMatch(BattleType::BossBattles);

    EXPECT_EQ(Match().GetNumberOfBossesToSpawn(), 2);
    int bosses = 0;
    // Bosses are looked for among the children of the match object, since they are not spawned as
    // roots of the scene.
    for (const auto& child : Object("Match").GetChildren()) {
        bosses += child->GetName() == "Boss" ? 1 : 0;
    }
    EXPECT_EQ(bosses, 2);
}

TEST_F(LevelSetupTest, ArmsTheSavedWeapon) {
    // The index is saved before the start, because the match reads it while it sets the player up;
    // the half second afterwards gives the switch time to finish.
    SavedKeys::weaponGameplayIndex.Write(store, 21);
    StartMatch(BattleType::Infinite);
    StepFor(0.5f);

    const WeaponSwitcher* switcher = Object("Player/Weapons").GetComponent<WeaponSwitcher>();
    ASSERT_NE(switcher, nullptr);
    EXPECT_EQ(switcher->CurrentWeaponIndex(), 21);
}

TEST_F(LevelSetupTest, SetupGoesOnWithoutTheInterface) {
    // Without a canvas the cinematic must still end, so the camera has to go off even though there
    // is no HUD to bring back.
    withUi = false;
    StartMatch(BattleType::Story, 0);
    StepFor(1.5f);

    EXPECT_TRUE(IsShown("Level1"));
    EXPECT_FALSE(IsShown("CinematicCamera"));
}

TEST_F(LevelSetupTest, ACompleteSceneSetsUpEveryModeWithoutAnError) {
    CommonInfo::bossesToSpawn = 2;
    for (BattleType mode :
         {BattleType::Story, BattleType::Infinite, BattleType::BossBattles, BattleType::Sniper}) {
        // Clearing here ties a logged error to the mode being started, so the message below names
        // the right one.
        log.Clear();
        StartMatch(mode);
        StepFor(2.0f);
        for (const LogCapture::Line& line : log.Lines()) {
            EXPECT_NE(line.level, LogLevel::Error) << static_cast<int>(mode) << ": " << line.text;
        }
    }
}

}  // namespace
}  // namespace horde::test
