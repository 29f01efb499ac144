#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"
#include "game/menu/LevelUIInfo.h"

namespace horde {

class Reflector;
class Text;

/// The menu's level and mode selection: lists the story levels with their locks, opens the boss
/// battles as story progress grows, and writes the player's choice of mode and level into CommonInfo
/// before the match scene loads.
///
/// Designer notes: `levelUIInfos` starts with a placeholder entry that is dropped when the controller
/// is created, so story level 0 is the second entry; its entries follow the match's story levels.
/// Each level button needs a child "infoPanel" with the texts "titleText" and "discriptionText"; the
/// continue button has a text as its first child; each boss button has a child "textBG" whose first
/// child is a text. Bind MissionButtonClick, ContinueButtonClick, SniperButtonClick,
/// BonusRoundButtonClick, BossLevelButtonClick (the number of bosses) and LoadLevel to the menu's
/// buttons.
class LevelManager final : public Component {
public:
    static void Reflect(Reflector& r);
    /// The live level selection; empty outside the menu scene.
    static Ref<LevelManager> instance;

    static constexpr std::string_view LOCKED_TEXT = "locked";
    static constexpr std::string_view CONTINUE_TEXT = "Continue";
    static constexpr std::string_view BOSS_UNLOCKED_TEXT = "i,m gonna kill you.";
    /// Seconds between two typed letters of a description (scaled time).
    static constexpr float typingDelay = 0.05f;
    /// Seconds the loading panel covers the menu when it starts (scaled time).
    static constexpr float startLoadingSeconds = 1.5f;

    /// Drops the placeholder level entry and registers as `instance`.
    void OnCreate() override;
    /// Hides every info panel, sets the level list up and shows the start-up loading panel.
    void OnStart() override;

    void ResetLevelInfo();
    /// Locks the boss buttons, keeps level 0 open, names and wires the level buttons, then unlocks
    /// boss buttons by the number of unlocked levels.
    void ProcessLevels();
    /// Opens the level list on the level after the one won last (the last level once all are won).
    void MissionButtonClick();
    void LevelButtonClick(Ref<GameObject> btn);
    /// Chooses story mode and the selected level, when that level is unlocked.
    void ContinueButtonClick();
    void SniperButtonClick();
    void BonusRoundButtonClick();
    void BossLevelButtonClick(int i);
    /// Shows the loading panel and loads the match scene.
    void LoadLevel();

    Ref<GameObject> loadingPanel;
    /// Prefix of the level-unlock keys: the match scene's name.
    std::string levelToLoad = "Gameplay";
    Ref<GameObject> continueButton;
    std::vector<LevelUIInfo> levelUIInfos;
    std::vector<Ref<GameObject>> bossesButtons;
    int currentSelectedLevel = 0;

private:
    /// Scaled: sets the title, then types the description one letter each `typingDelay`.
    Sequence SetLevelInfo(Ref<Text> titleText, Ref<Text> descriptionText, std::string title,
                          std::string description);
    /// Scaled: shows the loading panel for `startLoadingSeconds`.
    Sequence WaitThenHideLoadingPanel();

    bool IsUnlocked(std::string_view levelNumber) const;
    void SetBossButton(GameObject& button, bool unlocked);
    static int BossButtonsUnlockedBy(int unlockedLevels);

    SequenceHandle typing;
};

}  // namespace horde
