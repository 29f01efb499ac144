/*
 * Exercises the level selection of the menu: which levels and boss buttons are open, how a chosen
 * level is described, and what is handed to the match. Progress lives in the preference store, so
 * tests write keys there and call LoadMenu to have the buttons set up from them. The choice leaves
 * the menu through CommonInfo, which the tests fill with marker values first to show what a button
 * does and does not change. Typing and the loading panel run over time and are followed frame by
 * frame.
 */
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/menu/MenuShopFixture.h"
#include "game/state/CommonInfo.h"
#include "game/state/SavedKeys.h"

namespace horde::test {
namespace {

class LevelManagerTest : public MenuShopFixture {
protected:
    void Unlock(std::initializer_list<int> levels) {
        for (const int level : levels) {
            store.SetInt(SavedKeys::LevelKey("Gameplay", level), 1);
        }
    }
    std::string BossText(int i) const { return TextOf("Boss" + std::to_string(i) + "/textBG/Label"); }
    std::string Description(int level) const {
        return TextOf("Levels/" + std::to_string(level) + "/infoPanel/discriptionText");
    }
};

TEST_F(LevelManagerTest, AFirstStartOpensLevelZeroAndLocksEveryBossButton) {
    LoadMenu();
    EXPECT_EQ(store.GetInt("Gameplay0", 0), 1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(BossText(i), "locked");
        EXPECT_FALSE(IsButtonEnabled("Boss" + std::to_string(i)));
    }
    // The placeholder entry is dropped: the story levels are named from 0, the placeholder is not.
    EXPECT_EQ(Levels().levelUIInfos.size(), 12u);
    EXPECT_EQ(Levels().levelUIInfos[0].btn->GetName(), "0");
    EXPECT_EQ(Levels().levelUIInfos[11].btn->GetName(), "11");
    EXPECT_NE(world.ActiveScene()->FindByPath("/Levels/Placeholder"), nullptr);
    // Every info panel starts hidden.
    EXPECT_FALSE(IsShown("Levels/0/infoPanel"));
}

TEST_F(LevelManagerTest, BossButtonsUnlockByTheNumberOfUnlockedLevels) {
    struct Case {
        std::vector<int> unlocked;
        int bossesOpen;
    };
    // The cases sit on both sides of the limits: the bosses open at 4, 8 and 10 unlocked levels.
    // Level 0 is opened by the menu itself, so each list is one shorter than the number that
    // counts.
    const std::vector<Case> cases = {
        {{1, 2}, 0},                       // level 0 always counts: 3 unlocked
        {{1, 2, 3}, 1},                    // 4
        {{1, 2, 3, 4, 5, 6}, 1},           // 7
        {{1, 2, 3, 4, 5, 6, 7}, 2},        // 8
        {{1, 2, 3, 4, 5, 6, 7, 8}, 2},     // 9
        {{1, 2, 3, 4, 5, 6, 7, 8, 9}, 3},  // 10
        {{3, 7, 10}, 1},                   // gaps do not stop the count: 4
    };
    for (const Case& c : cases) {
        // Removes the progress of the previous case, including the level 0 key that loading the
        // menu writes, because the store lasts for the whole test.
        for (int level = 0; level < storyLevels; ++level) {
            store.DeleteKey(SavedKeys::LevelKey("Gameplay", level));
        }
        for (const int level : c.unlocked) {
            store.SetInt(SavedKeys::LevelKey("Gameplay", level), 1);
        }
        store.SetInt("Gameplay11", 2);  // only 1 counts as unlocked
        LoadMenu();
        for (int i = 0; i < 3; ++i) {
            const bool open = i < c.bossesOpen;
            EXPECT_EQ(IsButtonEnabled("Boss" + std::to_string(i)), open)
                << c.unlocked.size() << " boss " << i;
            EXPECT_EQ(BossText(i), open ? "i,m gonna kill you." : "locked");
        }
    }
}

TEST_F(LevelManagerTest, ALockedLevelCanBeReadButNotChosen) {
    LoadMenu();
    // A marker that differs from the level clicked, so that a wrongly accepted choice would be
    // seen as 3.
    CommonInfo::levelToLoad = 7;
    Click("Levels/3");
    EXPECT_TRUE(IsShown("Levels/3/infoPanel"));
    EXPECT_EQ(TextOf("Levels/3/infoPanel/titleText"), "Title 3");
    EXPECT_EQ(TextOf("Continue/Label"), "locked");
    EXPECT_FALSE(IsButtonEnabled("Continue"));
    // Called directly, since the disabled button would not pass a click on; the method has to
    // refuse a locked level by itself.
    Levels().ContinueButtonClick();
    EXPECT_EQ(CommonInfo::battleType, BattleType::Story);  // untouched since the reset
    EXPECT_EQ(CommonInfo::levelToLoad, 7);

    Unlock({3});
    // The level was unlocked after the menu was loaded, so the click has to read the store again
    // for the button to open.
    Click("Levels/3");
    EXPECT_EQ(TextOf("Continue/Label"), "Continue");
    EXPECT_TRUE(IsButtonEnabled("Continue"));
    // Another mode is set first, so that Story below is known to come from the button.
    CommonInfo::battleType = BattleType::Sniper;
    Levels().ContinueButtonClick();
    EXPECT_EQ(CommonInfo::battleType, BattleType::Story);
    EXPECT_EQ(CommonInfo::levelToLoad, 3);
}

TEST_F(LevelManagerTest, TheDescriptionIsTypedAndASecondSelectionStartsOver) {
    levelDescriptions = {"abcdefgh", "xy"};
    LoadMenu();
    Click("Levels/0");
    std::vector<std::string> typed;
    for (int frame = 0; frame < 3; ++frame) {
        // The text is read before the step, so the first entry shows that one character is already
        // there on the click itself.
        typed.push_back(Description(0));
        Step(0.05f);
    }
    EXPECT_EQ(typed, (std::vector<std::string>{"a", "ab", "abc"}));

    Click("Levels/1");
    EXPECT_FALSE(IsShown("Levels/0/infoPanel"));
    EXPECT_EQ(Description(1), "x");
    StepFor(0.5f, 0.05f);
    // The third step of the loop had typed the d after the last reading. The text must stay at
    // those four characters although half a second has passed since the second click.
    EXPECT_EQ(Description(0), "abcd") << "the first typing stopped";
    EXPECT_EQ(Description(1), "xy");
}

TEST_F(LevelManagerTest, TypingNeverShowsHalfACharacter) {
    levelDescriptions = {"\xC3\xA9\xF0\x9F\x98\x80x"};  // é, an emoji (two UTF-16 units), x
    LoadMenu();
    Click("Levels/0");
    std::vector<std::string> typed;
    for (int frame = 0; frame < 4; ++frame) {
        typed.push_back(Description(0));
        Step(0.05f);
    }
    // One UTF-16 unit is typed per frame, and the emoji takes two. On the second frame it appears
    // whole instead of as half a pair, the third frame adds nothing visible, and the fourth brings
    // the x.
    EXPECT_EQ(typed, (std::vector<std::string>{"\xC3\xA9", "\xC3\xA9\xF0\x9F\x98\x80",
                                               "\xC3\xA9\xF0\x9F\x98\x80", "\xC3\xA9\xF0\x9F\x98\x80x"}));
}

TEST_F(LevelManagerTest, TheMissionButtonOpensTheLevelAfterTheLastWin) {
    struct Case {
        int currentLevel;
        int selected;
    };
    // The saved number is limited to the 12 levels, indices 0 to 11: 12 and 40 both select 11, and
    // -3 selects 0.
    for (const Case& c : {Case{0, 0}, Case{4, 4}, Case{12, 11}, Case{40, 11}, Case{-3, 0}}) {
        store.SetInt("currentLevel", c.currentLevel);
        LoadMenu();
        Levels().MissionButtonClick();
        EXPECT_EQ(Levels().currentSelectedLevel, c.selected) << c.currentLevel;
        EXPECT_TRUE(IsShown("Levels/" + std::to_string(c.selected) + "/infoPanel"));
        EXPECT_EQ(CommonInfo::currentMode, "missions");
    }
}

TEST_F(LevelManagerTest, ModeButtonsWriteOnlyTheirSharedState) {
    LoadMenu();
    // Marker values: the boss button may change only the number of bosses, and the later buttons
    // must leave both numbers alone.
    CommonInfo::levelToLoad = 5;
    CommonInfo::bossesToSpawn = 1;
    Levels().BossLevelButtonClick(2);
    EXPECT_EQ(CommonInfo::battleType, BattleType::BossBattles);
    EXPECT_EQ(CommonInfo::bossesToSpawn, 2);
    EXPECT_EQ(CommonInfo::levelToLoad, 5);
    Levels().SniperButtonClick();
    EXPECT_EQ(CommonInfo::battleType, BattleType::Sniper);
    Levels().BonusRoundButtonClick();
    EXPECT_EQ(CommonInfo::battleType, BattleType::Infinite);
    EXPECT_EQ(CommonInfo::bossesToSpawn, 2);
    EXPECT_EQ(CommonInfo::levelToLoad, 5);
}

TEST_F(LevelManagerTest, TheLoadingPanelCoversTheStartThenLoadLevelShowsItAndLoadsTheMatch) {
    LoadMenu();
    EXPECT_TRUE(IsShown("Loading"));
    // The panel must still be up after 1.4 seconds and gone after 1.55, so its time ends between
    // the two.
    StepFor(1.4f);
    EXPECT_TRUE(IsShown("Loading"));
    StepFor(0.15f);
    EXPECT_FALSE(IsShown("Loading"));

    Levels().LoadLevel();
    EXPECT_TRUE(IsShown("Loading"));
    // LoadLevel shows the panel at once, but the scene is not checked until a frame has run.
    Step();
    EXPECT_EQ(world.ActiveSceneName(), "Gameplay");
}

TEST_F(LevelManagerTest, AButtonThatIsNotALevelSelectsNothingAndSaysWhy) {
    LoadMenu();
    Click("Levels/2");
    // The placeholder has a button object but no entry in the list. The earlier selection and its
    // open panel must survive, and the log must say why nothing was chosen.
    Levels().LevelButtonClick(Object("Levels/Placeholder"));
    EXPECT_EQ(Levels().currentSelectedLevel, 2);
    EXPECT_TRUE(IsShown("Levels/2/infoPanel"));
    EXPECT_EQ(log.Count("is not one of the 12 level buttons"), 1);
}

}  // namespace
}  // namespace horde::test
