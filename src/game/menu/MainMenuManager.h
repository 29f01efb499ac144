#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"
#include "game/menu/RankingData.h"

namespace horde {

class Image;
class InputField;
class Reflector;
class Slider;
class Text;
class Toggle;

/// The menu's main controller: prepares the shared state and the engine for the menu, shows the coin
/// balance, keeps the volume and auto-shoot settings, manages the player's profile (a name, free to
/// set once and then one rewarded ad per change, and an avatar), starts the banners, builds the
/// ranking table, and serves the menu's small buttons (a link, quitting, delayed banners).
///
/// Designer notes: one per menu scene. Bind the volume slider's value change to SetVol, the
/// auto-shoot toggle's to AutoShootToggle, the link and quit buttons to OpenLink (with the address)
/// and QuitButtonClick, the ranking button to ProcessRanking, and panels to the banner operations
/// with their delays. The two name buttons and the avatar buttons are wired in code; give each avatar
/// button an Image, and no more buttons than `playerProfileImages` has pictures. Each ranking panel
/// needs the child texts "SRText", "NameText", "coinsText", "WinsText " (with the blank) and
/// "TottelText"; give it at least 30 panels. Holding Q adds 500 coins a frame.
class MainMenuManager final : public Component {
public:
    static void Reflect(Reflector& r);

    /// The controller of the loaded menu; empty outside it.
    static Ref<MainMenuManager> instance;

    /// Coins the Q key adds in each frame it is held.
    static constexpr int coinShortcutAmount = 500;
    /// Rows of the ranking table: the player and the generated opponents.
    static constexpr int rankingRows = 30;

    /// Resets the endless-mode counters, normal time, registers as `instance`, shows the coins.
    void OnCreate() override;
    /// Ads, the pointer, the settings and the profile.
    void OnStart() override;
    /// The coin shortcut.
    void OnUpdate() override;

    void UpdateCoins();
    void UpdateSettings();
    void SetUpPlayerInfo();
    void SetPlayerInfo();
    void SetNameButtonClick();
    void SetNameButtonRewardClick();
    void SetNameByReward();
    void SetName();
    void AvartButtonClick(Ref<GameObject> btn);
    void SetVol(float value);
    void AutoShootToggle(bool isOn);
    void OpenLink(std::string url);
    void QuitButtonClick();
    void ShowBigBanner(float t);
    void HideBigBanner(float t);
    void ShowExitBanner(float t);
    void HideExitBanner(float t);
    void ProcessRanking();
    /// Draws a name from `rankingNames`; with `canRemove` the first entry of that text leaves the list.
    std::string GetRandomName(bool canRemove);

    // Configured in the scene.
    std::vector<Ref<Text>> coinTexts;
    Ref<Slider> volSlider;
    Ref<Toggle> autoShootToggle;
    Ref<GameObject> playerInfoPanel;
    Ref<InputField> nameInput;
    Ref<GameObject> setNameButton;
    Ref<GameObject> setNameButtonByReward;
    std::vector<Ref<Text>> playerNamesTexts;
    std::vector<Ref<Image>> avatarIconImages;
    /// Sprite names; index = avatar index.
    std::vector<std::string> playerProfileImages;
    std::vector<Ref<GameObject>> avatarButtons;
    std::vector<Ref<GameObject>> rankingPanels;
    Ref<Text> playerRankingText;

    // Rebuilt by every ProcessRanking, so not configured.
    /// The names still to draw from.
    std::vector<std::string> rankingNames;
    /// The rows of the last build, in display order.
    std::vector<RankingData> rankings;

private:
    /// Scaled: `t` seconds, then the ad service's big banner shows or hides.
    Sequence WaitThenToggleBanner(float t, bool isOn);
    /// Scaled: `t` seconds, then the ad service's exit banner shows or hides.
    Sequence WaitThenToggleExitBanner(float t, bool isOn);

    void WireAvatarButtons();
    /// Makes `handler` the only listener of the button's clicks set in code.
    void Rewire(GameObject& button, void (MainMenuManager::*handler)());
    void ShowRankingRow(GameObject& panel, int place, const RankingData& row) const;
    /// The picture of avatar `index`, or nullptr (logged) when there is none.
    const std::string* ProfileImage(int index) const;
    void SetShown(const Ref<GameObject>& object, bool shown, std::string_view fieldName) const;
};

}  // namespace horde
