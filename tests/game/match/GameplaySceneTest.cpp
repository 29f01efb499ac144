/*
 * Loads the shipped match scene into a real World and checks it from outside, through object
 * paths, enemy components, the interface's texts and the captured log. A test leaves its mode in
 * CommonInfo, calls Load, steps time in fixed frames and then looks at the active scene.
 * CommonInfo, PlayerKitHooks and the UIManager and GameManager instances are shared static state,
 * which is why the fixture resets the first two before and after a test. Several tests load one
 * story level after another in the same World, so whatever they hold from the scene has to be
 * fetched again after a Load.
 */
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/LogCapture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/SceneFileLoader.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/hud/UIManager.h"
#include "game/level/PickUp.h"
#include "game/match/GameManager.h"
#include "game/state/CommonInfo.h"
#include "platform/enemy/EnemyAgent.h"
#include "platform/enemy/EnemyValues.h"
#include "platform/player/PlayerKitHooks.h"

namespace horde::test {
namespace {

// Seconds of game time in one world step. StepFor turns a duration into a whole number of these.
constexpr float frame = 0.1f;

/// The shipped match scene, content/scenes/Gameplay.json, loaded the way the game loads it: the mode
/// and level are left in CommonInfo, then the scene is loaded by name.
class GameplaySceneTest : public ::testing::Test {
protected:
    // Resets the static state first, because an earlier test in the same process may have changed
    // it. The types, clips and content folder are then in place before a test calls Load, which
    // needs them to build the scene by name.
    void SetUp() override {
        CommonInfo::ResetToProcessStart();
        PlayerKitHooks::Get().Reset();
        GameTypes::Register();
        AudioSystem& audio = AudioSystem::In(world);
        for (const char* clip : {"victory", "kill_splat", "kill_crunch", "ambient_wind", "ambient_groans",
                                 "weapon_fire", "weapon_reload", "weapon_empty", "weapon_draw", "pickup"}) {
            audio.Clips().Add(AudioClip(clip, 1.0f));
        }
        // The fatal check leaves SetUp when the variable is unset, so no path is built from a null
        // pointer. GoogleTest then skips the test body and still runs TearDown.
        const char* source = std::getenv("HORDE_SOURCE_DIR");
        ASSERT_NE(source, nullptr) << "HORDE_SOURCE_DIR names the source tree (ctest sets it)";
        SceneFileLoader::Mount(world, std::filesystem::path(source) / "content");
    }
    void TearDown() override {
        PlayerKitHooks::Get().Reset();
        CommonInfo::ResetToProcessStart();
    }

    // Writes the choices before loading, since the scene is set up from them, then runs one frame
    // so that the tests don't look at a scene that has not been stepped. The endless wave is not
    // among the parameters: a test that cares about it sets CommonInfo::infiniteLevel before
    // calling this.
    void Load(BattleType mode, int level = 0, int bosses = 1) {
        CommonInfo::battleType = mode;
        CommonInfo::levelToLoad = level;
        CommonInfo::bossesToSpawn = bosses;
        ASSERT_TRUE(world.LoadSceneNow("Gameplay")) << ::testing::PrintToString(log.Texts());
        world.Step(frame);
    }
    void StepFor(float seconds) {
        // Adding one half before the cast rounds to the nearest frame count. For 2.5 seconds the
        // quotient is about 25, and the loop runs 25 times even if the division comes out a hair
        // below.
        for (int i = 0; i < static_cast<int>(seconds / frame + 0.5f); ++i) {
            world.Step(frame);
        }
    }
    // Looks the path up in the active scene on each call, so after another Load the same path
    // gives the new scene's object. Switched-off objects are found too, which the checks on hidden
    // panels depend on.
    GameObject& Object(std::string_view path) const {
        GameObject* object = world.ActiveScene()->FindByPath(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
    std::string TextOf(std::string_view path) const { return Object(path).GetComponent<Text>()->text; }

    /// Enemies of the scene that are shown and not dead, wherever they are in the tree.
    std::vector<EnemyAgent*> LivingEnemies() const {
        std::vector<EnemyAgent*> living;
        for (const auto& root : world.ActiveScene()->GetRoots()) {
            // Without the argument true, inactive objects are left out, so hidden enemies don't
            // count as living until they are released.
            for (EnemyAgent* enemy : root->GetComponentsInChildren<EnemyAgent>()) {
                if (!enemy->IsDead()) {
                    living.push_back(enemy);
                }
            }
        }
        return living;
    }
    // Compares the object's own name and not its path, so equal names in different areas add up.
    // An area that was left on by mistake would show here as well as in the total.
    int LivingEnemiesNamed(std::string_view name) const {
        int count = 0;
        for (EnemyAgent* enemy : LivingEnemies()) {
            count += enemy->gameObject().GetName() == name ? 1 : 0;
        }
        return count;
    }
    // Goes through the lines captured since the fixture was built, so errors from loading count
    // too. The check is not fatal, and several errors are reported together.
    void ExpectNoErrorLogged() const {
        for (const LogCapture::Line& line : log.Lines()) {
            EXPECT_NE(line.level, LogLevel::Error) << line.text;
        }
    }

    // The order of these members matters. The store must exist before it is made current, and as
    // members are destroyed in reverse, the world goes first while the log and the store are still
    // there for it.
    MemoryPreferenceStore store;
    ScopedCurrentPreferenceStore currentStore{store};
    LogCapture log;
    World world;
};

/// What one mode sets up: the area shown, where the player stands, the title, the enemies.
struct ModeCase {
    // Becomes the last part of the test's name, so it must be unique and made of characters
    // GoogleTest accepts there.
    std::string name;
    BattleType mode;
    int level;
    // Passed on as CommonInfo::bossesToSpawn. The boss battle case asks for 3 and expects 3 living
    // bosses.
    int bosses;
    /// The endless wave; every fifth, from wave 0, adds a boss.
    int infiniteWave;
    // Must be spelled as in the list of areas below. Otherwise no entry matches and the test
    // expects all of them to be off.
    std::string area;
    std::string playerPoint;
    // Left empty for a mode whose title is not checked.
    std::string title;
    /// Enemies shown and alive in the whole scene, so none of another area.
    int livingTotal;
    // Names with the count expected of each. The list may be partial, as livingTotal covers the
    // rest, and a count of 0 states that such an enemy must not be there yet.
    std::vector<std::pair<std::string, int>> livingEnemies;
};

// The areas that a case compares with its own: one must be active in the hierarchy and the other
// five must not.
const std::vector<std::string> areas{"Level1",        "Level2",    "Level3",
                                     "InfiniteArena", "BossArena", "SniperRange"};

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second testing::Test
// base beside the one that GameplaySceneTest already has.
class GameplaySceneModeTest : public GameplaySceneTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(GameplaySceneModeTest, SetsTheMatchUpInItsOwnArea) {
    const ModeCase& mode = GetParam();
    // Has to come before Load, which doesn't set the wave and builds the match from what it finds.
    CommonInfo::infiniteLevel = mode.infiniteWave;
    Load(mode.mode, mode.level, mode.bosses);
    // Thirty frames give the match time to place its enemies and the player time to settle. A
    // player who kept falling for that long would miss the height tolerance below.
    StepFor(3.0f);

    for (const std::string& area : areas) {
        EXPECT_EQ(Object(area).IsActiveInHierarchy(), area == mode.area) << area;
    }
    const glm::vec3 start = Object(mode.playerPoint).transform().GetPosition();
    const glm::vec3 player = Object("Player").transform().GetPosition();
    EXPECT_NEAR(player.x, start.x, 0.5f);
    EXPECT_NEAR(player.z, start.z, 0.5f);
    EXPECT_NEAR(player.y, start.y, 0.5f) << "the player stands on the ground";
    if (!mode.title.empty()) {
        EXPECT_EQ(TextOf("Canvas/DescriptionPanel/Title"), mode.title);
    }
    // The total and the named counts work together. Wave zero expects 6 living with one Boss, so
    // five ordinary enemies, and wave one expects 5 with no Boss.
    EXPECT_EQ(static_cast<int>(LivingEnemies().size()), mode.livingTotal);
    for (const auto& [name, count] : mode.livingEnemies) {
        EXPECT_EQ(LivingEnemiesNamed(name), count) << name;
    }
    EXPECT_FALSE(UIManager::instance->IsGameFinish());
    ExpectNoErrorLogged();
}

// The values follow the order of ModeCase's fields. In the first case Level1 has 4 living enemies,
// and Hidden0 is listed with 0 because it is still switched off at the start of the match.
INSTANTIATE_TEST_SUITE_P(Modes, GameplaySceneModeTest,
                         ::testing::Values(ModeCase{"StoryKillAll",
                                                    BattleType::Story,
                                                    0,
                                                    1,
                                                    1,
                                                    "Level1",
                                                    "Level1/Start",
                                                    "The Yard",
                                                    4,
                                                    {{"Enemy0", 1}, {"Enemy3", 1}, {"Hidden0", 0}}},
                                           ModeCase{"StoryTimer",
                                                    BattleType::Story,
                                                    1,
                                                    1,
                                                    1,
                                                    "Level2",
                                                    "Level2/Start",
                                                    "Hold Out",
                                                    3,
                                                    {{"Enemy2", 1}}},
                                           ModeCase{"StoryZone",
                                                    BattleType::Story,
                                                    2,
                                                    1,
                                                    1,
                                                    "Level3",
                                                    "Level3/Start",
                                                    "Closing Ring",
                                                    3,
                                                    {{"Enemy1", 1}}},
                                           ModeCase{"InfiniteWaveZero",
                                                    BattleType::Infinite,
                                                    0,
                                                    1,
                                                    0,
                                                    "InfiniteArena",
                                                    "InfiniteArena/PlayerPoint",
                                                    "",
                                                    6,
                                                    {{"Boss", 1}}},
                                           ModeCase{"InfiniteWaveOne",
                                                    BattleType::Infinite,
                                                    0,
                                                    1,
                                                    1,
                                                    "InfiniteArena",
                                                    "InfiniteArena/PlayerPoint",
                                                    "",
                                                    5,
                                                    {{"Boss", 0}}},
                                           ModeCase{"BossBattles",
                                                    BattleType::BossBattles,
                                                    0,
                                                    3,
                                                    1,
                                                    "BossArena",
                                                    "BossArena/PlayerPoint",
                                                    "",
                                                    3,
                                                    {{"Boss", 3}}},
                                           ModeCase{"Sniper",
                                                    BattleType::Sniper,
                                                    0,
                                                    1,
                                                    1,
                                                    "SniperRange",
                                                    "SniperRange/PlayerPoint",
                                                    "",
                                                    5,
                                                    {{"SniperTarget", 5}}}),
                         [](const ::testing::TestParamInfo<ModeCase>& testCase) {
                             // Names the instances after their case, as in "StoryTimer". Without
                             // this function they would be numbered from 0.
                             return testCase.param.name;
                         });

TEST_F(GameplaySceneTest, KillingEveryEnemyOfTheFirstLevelReleasesTheHiddenOnesAndWins) {
    Load(BattleType::Story, 0);
    StepFor(2.5f);
    int killed = 0;
    // Takes a new list of the living in each round, so enemies released during the last round are
    // found in the next. The limit of 20 ends the test with a failure instead of a hang if the win
    // does not come.
    for (int round = 0; round < 20 && !UIManager::instance->IsGameFinish(); ++round) {
        const std::vector<EnemyAgent*> living = LivingEnemies();
        for (EnemyAgent* enemy : living) {
            // The list is a snapshot and time passes between the kills, so an enemy is checked
            // again before it is hit.
            if (enemy->gameObject().IsActiveInHierarchy()) {
                enemy->Damage(10000, AttackerKind::Player, nullptr, 0, false);
                ++killed;
                // Longer than the one second after which a release is due, so hidden enemies can
                // appear before the next kill.
                StepFor(1.5f);
            }
        }
        StepFor(0.5f);
    }
    // Counts the blows dealt here, while the manager keeps its own count. Both being 6 shows that
    // no enemy needed a second blow and no death was missed or counted twice.
    EXPECT_EQ(killed, 6) << "four placed enemies and two hidden ones";
    EXPECT_EQ(GameManager::instance->GetNumberOfZombiesKilled(), 6);
    EXPECT_TRUE(UIManager::instance->IsGameFinish());
    // The end of the match and the win panel are separate steps, so the panel is looked for after
    // another forty frames.
    StepFor(4.0f);
    EXPECT_TRUE(Object("Canvas/WinPanel").IsActiveSelf());
    EXPECT_FALSE(Object("Canvas/LosePanel").IsActiveSelf());
    EXPECT_TRUE(Object("Canvas/WinPanel/Star0").IsActiveSelf());
    // The store is new for this test, so its balance can be compared with the amount the panel
    // announces for this win.
    EXPECT_EQ(TextOf("Canvas/WinPanel/CoinsText"), fmt::format("+{} coins", store.GetInt("Coins", 0)));
    ExpectNoErrorLogged();
}

/// How far apart two points are on the ground, heights left out.
float AcrossTheGround(glm::vec3 a, glm::vec3 b) {
    // The ground is the x and z plane, so the vec2 holds x and z, and a drop that starts above the
    // body still measures as near.
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

TEST_F(GameplaySceneTest, EachStoryLevelsOwnEnemiesDropTheirPickupAndEffectWhereTheyDie) {
    // The number of levels comes from the GameManager, so some level has to be loaded before it
    // can be asked.
    Load(BattleType::Story, 0);
    const int levels = GameManager::instance->GetStoryLevelCount();
    // Guards against a test that proves nothing. In a level at the origin, local and world
    // positions agree, so a drop placed by the wrong one would still look right. At least one
    // enemy must die more than 50 units away, where the mistake would show.
    bool checkedAwayFromTheOrigin = false;
    for (int level = 0; level < levels; ++level) {
        Load(BattleType::Story, level);
        const GameObject* levelObject = GameManager::instance->GetInfo().levelObject.Get();
        ASSERT_NE(levelObject, nullptr) << "story level " << level;
        // The argument true includes the inactive enemies, which are switched on one by one below.
        for (EnemyAgent* enemy : levelObject->GetComponentsInChildren<EnemyAgent>(true)) {
            SCOPED_TRACE(fmt::format("story level {}: {}", level, enemy->gameObject().Path()));
            enemy->gameObject().SetActive(true);  // the hidden ones too
            // Switches the whole pool off so that an effect found active after the blow belongs to
            // this kill and not to the enemy before.
            for (const Ref<GameObject>& effect : GameManager::instance->GetEffects()) {
                effect->SetActive(false);
            }
            // Remembers the scene's roots so that the drop can be told from pickups left by
            // earlier kills. No frame runs between this and the comparison, so what is new came
            // from the blow itself.
            std::set<const GameObject*> before;
            for (const auto& root : world.ActiveScene()->GetRoots()) {
                before.insert(root.get());
            }
            // Read before the blow, so that nothing the death does to the enemy can move the point
            // of comparison.
            const glm::vec3 died = enemy->transform().GetPosition();
            enemy->Damage(10000, AttackerKind::Player, nullptr, 0, false);

            std::vector<const GameObject*> dropped;
            for (const auto& root : world.ActiveScene()->GetRoots()) {
                if (!before.contains(root.get()) && root->GetComponent<PickUp>() != nullptr) {
                    dropped.push_back(root.get());
                }
            }
            // Exactly one pickup is expected. The check is fatal because front() on an empty
            // vector is undefined.
            ASSERT_EQ(dropped.size(), 1u);
            const glm::vec3 pickup = dropped.front()->transform().GetPosition();
            EXPECT_LT(AcrossTheGround(pickup, died), 1.0f) << "pickup at " << pickup.x << ", " << pickup.z;
            // Wider than the check across the ground, because a pickup may start somewhat above
            // the enemy's position.
            EXPECT_NEAR(pickup.y, died.y, 1.5f);
            int shown = 0;
            for (const Ref<GameObject>& effect : GameManager::instance->GetEffects()) {
                if (effect->IsActiveSelf()) {
                    ++shown;
                    EXPECT_LT(AcrossTheGround(effect->transform().GetPosition(), died), 1.0f);
                }
            }
            EXPECT_EQ(shown, 1);
            // Stays true once a single enemy has met the distance, whatever levels follow.
            checkedAwayFromTheOrigin =
                checkedAwayFromTheOrigin || AcrossTheGround(died, glm::vec3(0.0f)) > 50.0f;
        }
    }
    EXPECT_TRUE(checkedAwayFromTheOrigin) << "no level away from the origin has enemies of its own";
}

TEST_F(GameplaySceneTest, EachStoryLevelsDescriptionIsTypedOutBeforeItsCinematicEnds) {
    Load(BattleType::Story, 0);
    const int levels = GameManager::instance->GetStoryLevelCount();
    EXPECT_GE(levels, 2);
    for (int level = 0; level < levels; ++level) {
        SCOPED_TRACE(level);
        Load(BattleType::Story, level);
        std::string shownLast;
        // Reads the text before each step, so shownLast ends as the last text seen while the panel
        // was still up. The limit of 200 frames is 20 seconds. If it is reached, the panel is
        // still active and the check after the loop fails.
        for (int frames = 0; Object("Canvas/DescriptionPanel").IsActiveSelf() && frames < 200; ++frames) {
            shownLast = TextOf("Canvas/DescriptionPanel/Description");
            world.Step(frame);
        }
        EXPECT_FALSE(Object("Canvas/DescriptionPanel").IsActiveSelf());
        // Equal only if the typing reached the last character in time. A cinematic that ended
        // early would leave a shorter text here.
        EXPECT_EQ(shownLast, GameManager::instance->GetInfo().levelDescription);
    }
}

TEST_F(GameplaySceneTest, TheLoseScreenOffersRestartAndHomeButNoWayOn) {
    Load(BattleType::Story, 0);
    // No match is lost here: the panel is found while switched off, and its children can be looked
    // up in that state.
    const GameObject& lose = Object("Canvas/LosePanel");
    EXPECT_NE(lose.FindChild("RestartButton"), nullptr);
    EXPECT_NE(lose.FindChild("HomeButton"), nullptr);
    EXPECT_EQ(lose.FindChild("NextButton"), nullptr);
}

TEST_F(GameplaySceneTest, TenStoryLevelsOrMoreEachWithItsTitleOnGroundOfItsOwn) {
    Load(BattleType::Story, 0);
    const GameManager* gm = GameManager::instance.Get();
    ASSERT_NE(gm, nullptr);
    ASSERT_GE(gm->GetStoryLevelCount(), 10);
    // A level's ground seen from above as a rectangle. In both corners the vec2's y holds the
    // world's z.
    struct Ground {
        std::string level;
        glm::vec2 low;
        glm::vec2 high;
    };
    std::vector<Ground> grounds;
    std::set<std::string> titles;
    for (const LevelInfo& level : gm->levels) {
        const GameObject* root = level.levelObject.Get();
        ASSERT_NE(root, nullptr);
        EXPECT_FALSE(level.levelDescription.empty()) << root->GetName();
        // insert reports false in second when the title is already in the set, which is how a
        // repeated title is caught.
        EXPECT_TRUE(titles.insert(level.levelTitle).second)
            << root->GetName() << " repeats " << level.levelTitle;
        const GameObject* ground = root->FindChild("Area/Ground");
        ASSERT_NE(ground, nullptr) << root->GetName();
        const glm::vec3 centre = ground->transform().GetPosition();
        // Half the collider's size on either side of the object's position gives the edges: a size
        // of 40 around x = 100 reaches from 80 to 120. This takes the collider to be centred on
        // its object, with no scale or rotation.
        const glm::vec3 half = ground->GetComponent<BoxCollider>()->size * 0.5f;
        grounds.push_back({root->GetName(),
                           {centre.x - half.x, centre.z - half.z},
                           {centre.x + half.x, centre.z + half.z}});
    }
    for (std::size_t a = 0; a < grounds.size(); ++a) {
        // Starting at a + 1 compares each pair once and no ground with itself. Ten levels make 45
        // pairs.
        for (std::size_t b = a + 1; b < grounds.size(); ++b) {
            // Two rectangles are apart if on either axis one ends before the other begins.
            // Equality counts as apart, so grounds from 80 to 120 and from 120 to 160 may touch.
            const bool apart = grounds[a].high.x <= grounds[b].low.x ||
                               grounds[b].high.x <= grounds[a].low.x ||
                               grounds[a].high.y <= grounds[b].low.y || grounds[b].high.y <= grounds[a].low.y;
            EXPECT_TRUE(apart) << grounds[a].level << " and " << grounds[b].level << " share ground";
        }
    }
}

}  // namespace
}  // namespace horde::test
