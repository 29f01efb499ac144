/*
 * Runs the level selection menu: it locks buttons by stored flags, shows the chosen level's text
 * and hands the choice to the match through CommonInfo. At start each level button that is set
 * gets its index as its name. That name later leads a click back to its level entry and unlock
 * flag, so ProcessLevels has to run before clicks can be resolved. A click sets
 * currentSelectedLevel, ContinueButtonClick or a mode button writes CommonInfo, and LoadLevel, a
 * separate call, opens the match scene with whatever was stored. The typing handle lets a new
 * selection stop the previous description.
 */
#include "game/menu/LevelManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "game/menu/MenuWidgets.h"
#include "game/state/CommonInfo.h"
#include "game/state/FlagKey.h"
#include "game/state/SavedKeys.h"
#include "platform/uikit/FrameworkButton.h"

namespace horde {

namespace {

constexpr std::string_view infoPanelName = "infoPanel";
constexpr std::string_view titleTextName = "titleText";
constexpr std::string_view descriptionTextName = "discriptionText";
constexpr std::string_view bossTextBackgroundName = "textBG";
constexpr std::string_view matchSceneName = "Gameplay";

// True for the first half of a UTF-16 surrogate pair, the units 0xD800 to 0xDBFF.
bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

}  // namespace

Ref<LevelManager> LevelManager::instance;

void LevelManager::Reflect(Reflector& r) {
    r.Field("loadingPanel", &LevelManager::loadingPanel);
    r.Field("levelToLoad", &LevelManager::levelToLoad);
    r.Field("continueButton", &LevelManager::continueButton);
    r.Field("levelUIInfos", &LevelManager::levelUIInfos);
    r.Field("bossesButtons", &LevelManager::bossesButtons);
    r.Field("currentSelectedLevel", &LevelManager::currentSelectedLevel);
    r.Operation("ResetLevelInfo", &LevelManager::ResetLevelInfo);
    r.Operation("ProcessLevels", &LevelManager::ProcessLevels);
    r.Operation("MissionButtonClick", &LevelManager::MissionButtonClick);
    r.Operation("LevelButtonClick", &LevelManager::LevelButtonClick);
    r.Operation("ContinueButtonClick", &LevelManager::ContinueButtonClick);
    r.Operation("SniperButtonClick", &LevelManager::SniperButtonClick);
    r.Operation("BonusRoundButtonClick", &LevelManager::BonusRoundButtonClick);
    r.Operation("BossLevelButtonClick", &LevelManager::BossLevelButtonClick);
    r.Operation("LoadLevel", &LevelManager::LoadLevel);
}

void LevelManager::OnCreate() {
    // The first configured entry is dropped, so level 0 is the second entry in the scene's list.
    // This has to happen before ProcessLevels numbers the buttons, and it is why the log message
    // there adds 1 to the index.
    if (!levelUIInfos.empty()) {
        levelUIInfos.erase(levelUIInfos.begin());
    }
    // The first live manager keeps the slot; a later one takes it only when the reference has
    // become empty.
    if (!instance.Get()) {
        instance = this;
    }
}

void LevelManager::OnStart() {
    ResetLevelInfo();
    ProcessLevels();
    StartSequence(WaitThenHideLoadingPanel());
}

void LevelManager::ResetLevelInfo() {
    for (const LevelUIInfo& level : levelUIInfos) {
        if (const GameObject* button = level.btn.Get()) {
            if (GameObject* panel = button->FindChild(infoPanelName)) {
                panel->SetActive(false);
            }
        }
    }
}

void LevelManager::ProcessLevels() {
    // Every boss button is locked first, so the ones beyond the unlocked count end up locked
    // without a second pass.
    for (const Ref<GameObject>& boss : bossesButtons) {
        if (GameObject* button = boss.Get()) {
            SetBossButton(*button, false);
        }
    }
    // Stored before the loop below reads the flags, so level 0 is open even with an empty store.
    SetFlag(PreferenceStore::Current(), SavedKeys::LevelKey(levelToLoad, 0), true);

    int unlockedLevels = 0;
    for (std::size_t i = 0; i < levelUIInfos.size(); ++i) {
        const std::string number = std::to_string(i);
        // Counted before the button is checked, so a level whose button is missing still counts
        // towards the bosses.
        unlockedLevels += IsUnlocked(number) ? 1 : 0;
        GameObject* button = levelUIInfos[i].btn.Get();
        if (button == nullptr) {
            Log::Error("LevelManager on {}: levelUIInfos[{}].btn is not set; level {} cannot be selected",
                       gameObject().Path(), i + 1, i);
            continue;
        }
        // The name is data here: LevelButtonClick parses it as the index and also appends it to
        // the key prefix to find the unlock flag. Renaming a button breaks both.
        button->SetName(number);
        if (Button* engineButton = button->GetComponent<Button>()) {
            // The listener holds references and resolves the manager at click time, so a click
            // after the manager is gone does nothing.
            engineButton->onClick.AddListener(
                [self = Ref<LevelManager>(*this), target = Ref<GameObject>(*button)] {
                    if (LevelManager* manager = self.Get()) {
                        manager->LevelButtonClick(target);
                    }
                });
        }
    }

    const int unlockedBosses = BossButtonsUnlockedBy(unlockedLevels);
    for (int i = 0; i < unlockedBosses && static_cast<std::size_t>(i) < bossesButtons.size(); ++i) {
        if (GameObject* button = bossesButtons[static_cast<std::size_t>(i)].Get()) {
            SetBossButton(*button, true);
        }
    }
}

// Maps the number of unlocked levels to how many leading boss buttons open, testing the highest
// threshold first. With 3 levels none opens, with 4 one, with 9 two, and from 10 on three. The
// caller also stops at the end of the button list.
int LevelManager::BossButtonsUnlockedBy(int unlockedLevels) {
    if (unlockedLevels >= 10) {
        return 3;
    }
    if (unlockedLevels >= 8) {
        return 2;
    }
    return unlockedLevels >= 4 ? 1 : 0;
}

void LevelManager::SetBossButton(GameObject& button, bool unlocked) {
    FrameworkButton::SetButtonEnabled(button, unlocked);
    if (const GameObject* background = button.FindChild(bossTextBackgroundName)) {
        MenuWidgets::SetFirstChildText(*this, *background,
                                       std::string(unlocked ? BOSS_UNLOCKED_TEXT : LOCKED_TEXT));
    } else {
        Log::Error("LevelManager on {}: boss button {} has no child \"{}\"", gameObject().Path(),
                   button.Path(), bossTextBackgroundName);
    }
}

// The flag's key is the prefix in levelToLoad followed directly by the level number, so the prefix
// must stay the same between sessions or the saved unlocks are no longer found.
bool LevelManager::IsUnlocked(std::string_view levelNumber) const {
    return IsFlagSet(PreferenceStore::Current(), levelToLoad + std::string(levelNumber));
}

void LevelManager::MissionButtonClick() {
    currentSelectedLevel = SavedKeys::currentLevel.Read();
    CommonInfo::currentMode = CommonInfo::MISSIONS;
    // An empty list has to leave before the clamp, whose upper bound would be -1, below its lower
    // bound of 0. With 10 levels, a stored 10 is clamped to 9.
    if (levelUIInfos.empty()) {
        return;
    }
    // After the last story level is won, "currentLevel" is one past the list: open the last level.
    currentSelectedLevel = std::clamp(currentSelectedLevel, 0, static_cast<int>(levelUIInfos.size()) - 1);
    LevelButtonClick(levelUIInfos[static_cast<std::size_t>(currentSelectedLevel)].btn);
}

// Selects the level whose index is the button's name. A missing button becomes index -1 and fails
// the same range check as a bad name. A locked level can still be selected and read about; only
// the continue button is disabled for it.
void LevelManager::LevelButtonClick(Ref<GameObject> btn) {
    GameObject* button = btn.Get();
    const int index = button != nullptr ? MenuWidgets::IndexFromName(*button) : -1;
    if (index < 0 || static_cast<std::size_t>(index) >= levelUIInfos.size()) {
        Log::Error("LevelManager on {}: {} is not one of the {} level buttons; nothing is selected",
                   gameObject().Path(), button != nullptr ? button->Path() : std::string("an empty button"),
                   levelUIInfos.size());
        return;
    }
    if (GameObject* confirm = continueButton.Get()) {
        const bool unlocked = IsUnlocked(button->GetName());
        FrameworkButton::SetButtonEnabled(*confirm, unlocked);
        MenuWidgets::SetFirstChildText(*this, *confirm, std::string(unlocked ? CONTINUE_TEXT : LOCKED_TEXT));
    } else {
        Log::Error("LevelManager on {}: continueButton is not set", gameObject().Path());
    }
    // Stops the previous description before its panel is hidden, so two sequences never write
    // their text side by side.
    StopSequence(typing);
    ResetLevelInfo();
    // Set before the panel is looked up, so the selection holds even when the button has no panel
    // to show.
    currentSelectedLevel = index;

    GameObject* panel = button->FindChild(infoPanelName);
    if (panel == nullptr) {
        Log::Error("LevelManager on {}: level button {} has no child \"{}\"", gameObject().Path(),
                   button->Path(), infoPanelName);
        return;
    }
    panel->SetActive(true);
    Text* title = MenuWidgets::ChildText(*this, *panel, titleTextName);
    Text* description = MenuWidgets::ChildText(*this, *panel, descriptionTextName);
    if (title != nullptr && description != nullptr) {
        const LevelUIInfo& level = levelUIInfos[static_cast<std::size_t>(index)];
        typing = StartSequence(SetLevelInfo(*title, *description, level.levelTitle, level.levelDiscription));
    }
}

// References and strings are taken by value because the sequence outlives the call that starts it.
// Each label is resolved again after a wait, since it may have been destroyed in the meantime.
Sequence LevelManager::SetLevelInfo(Ref<Text> titleText, Ref<Text> descriptionText, std::string title,
                                    std::string description) {
    if (Text* label = titleText.Get()) {
        label->text = std::move(title);
    }
    if (Text* label = descriptionText.Get()) {
        label->text.clear();
    }
    // One step per UTF-16 unit, as the description is counted; a pair of surrogates shows whole on its
    // first step, so the label never holds half a character.
    const std::u16string units = Utf8::ToUtf16(description);
    std::size_t shown = 0;
    for (std::size_t step = 0; step < units.size(); ++step) {
        if (step >= shown) {
            // A pair starting at step 3 sets shown to 5, so step 4 changes nothing but still waits
            // its turn. A high surrogate at the very end has no partner and advances by one only.
            shown = step + (IsHighSurrogate(units[step]) && step + 1 < units.size() ? 2 : 1);
            if (Text* label = descriptionText.Get()) {
                label->text = Utf8::FromUtf16(std::u16string_view(units).substr(0, shown));
            }
        }
        co_await Wait(typingDelay);
    }
}

// Checks the flag again instead of relying on the button being disabled; for a locked level
// CommonInfo keeps its earlier values.
void LevelManager::ContinueButtonClick() {
    if (IsUnlocked(std::to_string(currentSelectedLevel))) {
        CommonInfo::battleType = BattleType::Story;
        CommonInfo::levelToLoad = currentSelectedLevel;
    }
}

void LevelManager::SniperButtonClick() {
    CommonInfo::battleType = BattleType::Sniper;
}

void LevelManager::BonusRoundButtonClick() {
    CommonInfo::battleType = BattleType::Infinite;
}

void LevelManager::BossLevelButtonClick(int i) {
    CommonInfo::battleType = BattleType::BossBattles;
    CommonInfo::bossesToSpawn = i;
}

// Takes no mode or level itself, so the selection must already be in CommonInfo when this is
// called.
void LevelManager::LoadLevel() {
    MenuWidgets::SetShown(*this, loadingPanel, true, "loadingPanel");
    gameObject().GetWorld().LoadScene(matchSceneName);
}

// The panel covers the menu for startLoadingSeconds; OnStart begins this after the buttons have
// been set up.
Sequence LevelManager::WaitThenHideLoadingPanel() {
    MenuWidgets::SetShown(*this, loadingPanel, true, "loadingPanel");
    co_await Wait(startLoadingSeconds);
    MenuWidgets::SetShown(*this, loadingPanel, false, "loadingPanel");
}

}  // namespace horde
