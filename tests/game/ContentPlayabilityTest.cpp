/*
 * Tests the content check in two ways: on two small scenes built in code, and on the content
 * folder of the source tree. The fixture's constructor builds a match scene and a menu scene that
 * agree with each other, a test then changes something in them, and Check returns the problem
 * texts for the state at that moment. The parameterised cases pair one change with the start of
 * the text it must cause, so a case fails when its change goes unnoticed and also when it sets off
 * a second problem.
 */
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/ContentPlayability.h"
#include "game/GameTypes.h"
#include "game/match/GameManager.h"
#include "game/match/ZombieDead.h"
#include "game/menu/LevelManager.h"
#include "game/menu/WeaponSelectionManager.h"
#include "platform/player/PlayerController.h"
#include "platform/player/WeaponSwitcher.h"

namespace horde::test {
namespace {

/// A match scene of two story levels and a menu that matches it, built in code and not loaded, as
/// `horde validate` reads scenes; each case breaks one thing.
class ContentPlayabilityTest : public ::testing::Test {
public:
    // GoogleTest constructs a new fixture for each test, so a change made by one case cannot reach
    // the next.
    ContentPlayabilityTest() {
        GameTypes::Register();
        GameObject& matchObject = gameplay.CreateObject("Match");
        match = &matchObject.AddComponent<GameManager>();
        // It takes index 0, so story level n sits at levels[n + 1]. That is why the expected texts
        // name levels[1] as story level 0 and levels[2] as story level 1.
        match->levels.push_back(LevelInfo{});  // the placeholder
        for (int i = 0; i < 2; ++i) {
            match->levels.push_back(Level(i));
        }
        GameObject& player = gameplay.CreateObject("Player");
        match->player = player.AddComponent<PlayerController>();
        switcher = &gameplay.CreateObject("Weapons", &player).AddComponent<WeaponSwitcher>();
        // Valid slot numbers run from 0 to 21, so the case that asks for 22 tests the first number
        // past the end.
        switcher->slots.resize(22);
        // Just these three slots hold an object. Index 7 is thus within range yet names no weapon,
        // which the case AWeaponThePlayerLacks relies on.
        for (int slot : {0, 20, 21}) {
            switcher->slots[static_cast<std::size_t>(slot)] =
                gameplay.CreateObject("Slot" + std::to_string(slot), &player);
        }

        GameObject& menuObject = menu.CreateObject("Menu");
        levels = &menuObject.AddComponent<LevelManager>();
        shop = &menuObject.AddComponent<WeaponSelectionManager>();
        // The three entries are a placeholder and one button for each of the two story levels.
        // Removing one leaves 3 - 1 - 1 = 1, the count in the text that ALevelWithoutAButton
        // expects.
        for (int i = 0; i < 3; ++i) {
            levels->levelUIInfos.push_back({"", "", menu.CreateObject("Button" + std::to_string(i))});
        }
        shop->weapons.resize(22);
        // Every menu weapon first points at slot 20, which is filled, so a case can break one
        // weapon while the others stay valid.
        for (Weaponinfo& weapon : shop->weapons) {
            weapon.weaponGameplayIndex = 20;
        }
        shop->weapons[21].isSniper = true;
        shop->weapons[21].weaponGameplayIndex = 21;
    }

    // Builds story level i under a root of its own, "/Level0" or "/Level1". The cases find objects
    // by these paths and the expected texts quote the title, so a renamed object or title must be
    // changed there too.
    LevelInfo Level(int i) {
        GameObject& root = gameplay.CreateObject("Level" + std::to_string(i));
        // The check asks for a child with exactly this spelling. Taking Timeline out of it is
        // enough for the level to be reported, as HalfACinematic shows.
        GameObject& cinematics = gameplay.CreateObject("Cinemtics", &root);
        gameplay.CreateObject("Camera", &cinematics);
        gameplay.CreateObject("Timeline", &cinematics);
        // A KillAllZombie level needs an active enemy. This one gets no offset, so it stands where
        // its level stands: at the origin until a case moves the level.
        gameplay.CreateObject("Enemy", &root).AddComponent<ZombieDead>();
        LevelInfo level;
        level.levelObject = root;
        level.playerPoint = gameplay.CreateObject("Start", &root).transform();
        level.winType = WinType::KillAllZombie;
        level.levelTitle = "Level " + std::to_string(i);
        return level;
    }

    std::vector<std::string> Check() const { return ContentPlayability::Check(gameplay, &menu); }

    // The scenes are constructed from world, so it must be declared before them. Members are
    // destroyed in reverse order, so it also outlives them.
    World world;
    Scene gameplay{world, "Gameplay", Scene::Kind::Regular};
    Scene menu{world, "MainMenu", Scene::Kind::Regular};
    // These pointers own nothing; they lead to components of the two scenes above. They are public
    // because the case lambdas are no members and reach them through a reference to the fixture.
    GameManager* match = nullptr;
    WeaponSwitcher* switcher = nullptr;
    LevelManager* levels = nullptr;
    WeaponSelectionManager* shop = nullptr;
};

TEST_F(ContentPlayabilityTest, AMatchAndMenuThatFitHaveNoProblem) {
    const std::vector<std::string> problems = Check();
    // The streamed message is evaluated only when the assertion fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    match->levels[2].winType = WinType::Timer;
    // A countdown level must have a timer above 0, so the win type cannot be changed alone here.
    match->levels[2].timer = 60.0f;
    EXPECT_TRUE(Check().empty());
}

TEST_F(ContentPlayabilityTest, EnemiesOfALevelAwayFromTheOriginDropWellUnderAGroupThatCancelsItsOffset) {
    GameObject& level = *gameplay.FindByPath("/Level1");
    // The two offsets cancel: -200 + 200 = 0 and 100 - 100 = 0. The group therefore stands at the
    // world origin although its level does not, and an enemy under it must pass.
    level.transform().SetPosition({-200.0f, 0.0f, 100.0f});
    GameObject& group = gameplay.CreateObject("Enemies", &level);
    group.transform().SetLocalPosition({200.0f, 0.0f, -100.0f});
    gameplay.FindByPath("/Level1/Enemy")->SetParent(&group, false);
    const std::vector<std::string> problems = Check();
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST(ShippedContent, ValidatesWithoutAProblem) {
    GameTypes::Register();
    const char* source = std::getenv("HORDE_SOURCE_DIR");
    // This has to be an ASSERT, which leaves the test at once: the path below must not be built
    // from a null pointer.
    ASSERT_NE(source, nullptr) << "CTest sets HORDE_SOURCE_DIR";
    const ContentValidator::Report report = ContentValidator::Validate(
        std::filesystem::path(source) / "content", ContentPlayability::CheckBuiltScenes);
    EXPECT_TRUE(report.problems.empty()) << report.problems.front();
    // A run that found no scenes would have no problems to list either, so at least one scene must
    // have been counted.
    EXPECT_GE(report.scenes, 1u);
}

// One way to break the matching scenes. The name becomes part of the test's name, so it must be
// unique and free of spaces and punctuation.
struct Break {
    const char* name;
    std::function<void(ContentPlayabilityTest&)> breakIt;
    /// The start of the problem it must cause.
    std::string problem;
};

class ContentPlayabilityBreakTest : public ContentPlayabilityTest,
                                    public ::testing::WithParamInterface<Break> {};

TEST_P(ContentPlayabilityBreakTest, IsReportedWithItsPlace) {
    GetParam().breakIt(*this);
    const std::vector<std::string> problems = Check();
    // The assertion also fails on an empty list, where back() must not be called, so the message
    // tests for that first.
    ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "no problem" : problems.back());
    // Compares only as many characters as the case gives, so an expected text may stop before the
    // end of the full problem.
    EXPECT_EQ(problems.front().substr(0, GetParam().problem.size()), GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(
    Breaks, ContentPlayabilityBreakTest,
    ::testing::Values(
        Break{"NoStart", [](ContentPlayabilityTest& scene) { scene.match->levels[1].playerPoint = {}; },
              "scenes/Gameplay.json: /Match: GameManager.levels[1] (story level 0 \"Level 0\"): playerPoint "
              "is not set"},
        Break{"NoLevelObject", [](ContentPlayabilityTest& scene) { scene.match->levels[2].levelObject = {}; },
              "scenes/Gameplay.json: /Match: GameManager.levels[2] (story level 1 \"Level 1\"): levelObject "
              "is not set"},
        Break{"HalfACinematic",
              [](ContentPlayabilityTest& scene) {
                  // Timeline becomes a root object while Camera stays behind, so the group still
                  // exists but is incomplete.
                  scene.gameplay.FindByPath("/Level0/Cinemtics/Timeline")->SetParent(nullptr, false);
              },
              "scenes/Gameplay.json: /Match: GameManager.levels[1] (story level 0 \"Level 0\"): /Level0 "
              "needs a child "
              "\"Cinemtics\""},
        Break{"OnlyHiddenEnemies",
              [](ContentPlayabilityTest& scene) {
                  // The enemy is still in the level, so this shows that inactive ones do not
                  // count.
                  scene.gameplay.FindByPath("/Level1/Enemy")->SetActive(false);
              },
              "scenes/Gameplay.json: /Match: GameManager.levels[2] (story level 1 \"Level 1\"): a "
              "KillAllZombie level "
              "needs at least one active enemy"},
        Break{
            "EnemiesUnderALevelAwayFromTheOrigin",
            [](ContentPlayabilityTest& scene) {
                // The enemy moves along with its level to z = 100, which gives the 100 m in the
                // expected text.
                scene.gameplay.FindByPath("/Level1")->transform().SetPosition({0.0f, 0.0f, 100.0f});
            },
            "scenes/Gameplay.json: /Match: GameManager.levels[2] (story level 1 \"Level 1\"): /Level1/Enemy "
            "would drop its kill effect and pickup 100 m from where it dies"},
        Break{"TimerOfZero",
              [](ContentPlayabilityTest& scene) { scene.match->levels[1].winType = WinType::Timer; },
              "scenes/Gameplay.json: /Match: GameManager.levels[1] (story level 0 \"Level 0\"): a countdown "
              "level needs "
              "a timer above 0 seconds"},
        Break{"SemiTimerWithoutItsStarter",
              [](ContentPlayabilityTest& scene) {
                  scene.match->levels[1].winType = WinType::SemiTimerLevel;
                  // With the timer set, the missing starter is the one thing left wrong, as the
                  // test accepts exactly one problem.
                  scene.match->levels[1].timer = 30.0f;
              },
              "scenes/Gameplay.json: /Match: GameManager.levels[1] (story level 0 \"Level 0\"): a "
              "SemiTimerLevel level "
              "needs a SetUpSemiTimerLevel"},
        Break{"TriggerWinWithoutTrigger",
              [](ContentPlayabilityTest& scene) { scene.match->levels[2].winType = WinType::TriggerWin; },
              "scenes/Gameplay.json: /Match: GameManager.levels[2] (story level 1 \"Level 1\"): a TriggerWin "
              "level "
              "needs a WinOrLoseTrigger with winType GameWin"},
        Break{"NeverFinishes",
              [](ContentPlayabilityTest& scene) { scene.match->levels[2].winType = WinType::GameWin; },
              "scenes/Gameplay.json: /Match: GameManager.levels[2] (story level 1 \"Level 1\"): winType "
              "GameWin never "
              "finishes a level"},
        Break{"ALevelWithoutAButton",
              [](ContentPlayabilityTest& scene) { scene.levels->levelUIInfos.pop_back(); },
              "scenes/MainMenu.json: /Menu: LevelManager.levelUIInfos lists 1 levels after its placeholder, "
              "but the "
              "match scene has 2 story levels"},
        Break{"AWeaponThePlayerLacks",
              [](ContentPlayabilityTest& scene) { scene.shop->weapons[3].weaponGameplayIndex = 7; },
              "scenes/MainMenu.json: /Menu: WeaponSelectionManager.weapons[3].weaponGameplayIndex 7 names no "
              "weapon "
              "that the player holds (its switcher has 22 slots)"},
        Break{"AWeaponPastTheSlots",
              [](ContentPlayabilityTest& scene) { scene.shop->weapons[0].weaponGameplayIndex = 22; },
              "scenes/MainMenu.json: /Menu: WeaponSelectionManager.weapons[0].weaponGameplayIndex 22 names "
              "no weapon"},
        Break{"NoSniperAt21", [](ContentPlayabilityTest& scene) { scene.shop->weapons[21].isSniper = false; },
              "scenes/MainMenu.json: /Menu: WeaponSelectionManager.weapons[21] must be a sniper weapon"}),
    [](const ::testing::TestParamInfo<Break>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace horde::test
