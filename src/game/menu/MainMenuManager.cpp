/*
 * Runs the main menu: OnCreate resets the shared counters and claims the instance, OnStart applies
 * the saved settings and profile, and UI callbacks do the rest. SavedKeys holds the lasting state,
 * so handlers write a key first and then call a refresh such as UpdateCoins or SetPlayerInfo,
 * which reads it back into the widgets. A rewarded name change leaves through AdManager and
 * returns through the receiver set in OnCreate. ProcessRanking stands apart and builds a table of
 * random opponents around the player's saved numbers.
 */
#include "game/menu/MainMenuManager.h"

#include <algorithm>
#include <charconv>
#include <numeric>

#include <fmt/format.h>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/links/LinkOpener.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/reflect/Reflector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/ads/AdManager.h"
#include "game/ads/RewardReceivers.h"
#include "game/menu/RankingNames.h"
#include "game/settings/SettingsController.h"
#include "game/state/CoinBalance.h"
#include "game/state/CommonInfo.h"
#include "game/state/SavedKeys.h"

namespace horde {

namespace {

// Bounds for an opponent's kills; the upper one is excluded, so a draw gives 40 to 49999.
constexpr int leastOpponentKills = 40;
constexpr int mostOpponentKillsExcluded = 50000;

/// The child texts of a ranking panel, in the order a row fills them.
constexpr std::string_view placeText = "SRText";
constexpr std::string_view nameText = "NameText";
constexpr std::string_view coinsText = "coinsText";
// The trailing blank belongs to the child's name, since FindChild receives this text as it stands;
// trimming it would break the match with the scene.
constexpr std::string_view winsText = "WinsText ";
constexpr std::string_view totalText = "TottelText";

// Returns nullptr after logging, so callers must test the result before they add a listener.
Button* ButtonOn(GameObject& object) {
    Button* button = object.GetComponent<Button>();
    if (button == nullptr) {
        Log::Error("MainMenuManager: {} has no Button to wire", object.Path());
    }
    return button;
}

}  // namespace

Ref<MainMenuManager> MainMenuManager::instance;

// The strings are not checked against the members by the compiler. Renaming a method leaves its
// string as it was, and changing a string, odd spellings included, cuts off whatever binds by that
// name.
void MainMenuManager::Reflect(Reflector& r) {
    r.Field("coinTexts", &MainMenuManager::coinTexts);
    r.Field("volSlider", &MainMenuManager::volSlider);
    r.Field("autoShootToggle", &MainMenuManager::autoShootToggle);
    r.Field("playerInfoPanel", &MainMenuManager::playerInfoPanel);
    r.Field("nameInput", &MainMenuManager::nameInput);
    r.Field("setNameButton", &MainMenuManager::setNameButton);
    r.Field("setNameButtonByReward", &MainMenuManager::setNameButtonByReward);
    r.Field("playerNamesTexts", &MainMenuManager::playerNamesTexts);
    r.Field("avatarIconImages", &MainMenuManager::avatarIconImages);
    r.Field("playerProfileImages", &MainMenuManager::playerProfileImages);
    r.Field("avatarButtons", &MainMenuManager::avatarButtons);
    r.Field("rankingPanels", &MainMenuManager::rankingPanels);
    r.Field("playerRankingText", &MainMenuManager::playerRankingText);
    r.Operation("UpdateCoins", &MainMenuManager::UpdateCoins);
    r.Operation("UpdateSettings", &MainMenuManager::UpdateSettings);
    r.Operation("SetUpPlayerInfo", &MainMenuManager::SetUpPlayerInfo);
    r.Operation("SetPlayerInfo", &MainMenuManager::SetPlayerInfo);
    r.Operation("SetNameButtonClick", &MainMenuManager::SetNameButtonClick);
    r.Operation("SetNameButtonRewardClick", &MainMenuManager::SetNameButtonRewardClick);
    r.Operation("SetNameByReward", &MainMenuManager::SetNameByReward);
    r.Operation("SetName", &MainMenuManager::SetName);
    r.Operation("AvartButtonClick", &MainMenuManager::AvartButtonClick);
    r.Operation("SetVol", &MainMenuManager::SetVol);
    r.Operation("AutoShootToggle", &MainMenuManager::AutoShootToggle);
    r.Operation("OpenLink", &MainMenuManager::OpenLink);
    r.Operation("QuitButtonClick", &MainMenuManager::QuitButtonClick);
    r.Operation("ShowBigBanner", &MainMenuManager::ShowBigBanner);
    r.Operation("HideBigBanner", &MainMenuManager::HideBigBanner);
    r.Operation("ShowExitBanner", &MainMenuManager::ShowExitBanner);
    r.Operation("HideExitBanner", &MainMenuManager::HideExitBanner);
    r.Operation("ProcessRanking", &MainMenuManager::ProcessRanking);
}

// ---- Creation and start ------------------------------------------------------------------------

void MainMenuManager::OnCreate() {
    CommonInfo::infiniteZombiesExtra = 0;
    CommonInfo::infiniteLevel = 1;
    CommonInfo::sniperInfiniteZombiesExtra = 0;
    // The delays of the banner operations run on scaled time, so a scale of 0 left over from
    // before would keep them from ending.
    gameObject().GetWorld().SetTimeScale(1.0f);
    // A second controller created while the first still lives neither replaces the instance nor
    // takes over the name-change reward; it still refreshes its own coin labels below.
    if (!instance.Get()) {
        instance = this;
        RewardReceivers::Set(RewardType::ChangeProfileName, *this, &MainMenuManager::SetNameByReward);
    }
    UpdateCoins();
}

void MainMenuManager::OnStart() {
    // Without an ad service the menu still starts; the ad steps are simply left out.
    if (AdManager* ads = AdManager::instance.Get()) {
        ads->CheckForAds();
        ads->ShowBanners();
    }
    Input& input = gameObject().GetWorld().input;
    input.SetPointerLocked(false);
    input.SetPointerVisible(true);
    UpdateSettings();
    SetUpPlayerInfo();
}

void MainMenuManager::OnUpdate() {
    // Held, not pressed: every frame the key stays down counts.
    if (gameObject().GetWorld().input.GetKey(Key::Q)) {
        CoinBalance::Add(coinShortcutAmount);
        // The labels hold plain text and do not follow the balance, so they are rewritten after
        // each addition. At 60 frames a second, holding the key adds 60 * 500 = 30000 coins a
        // second.
        UpdateCoins();
    }
}

// ---- Coins and settings ------------------------------------------------------------------------

void MainMenuManager::UpdateCoins() {
    for (const Ref<Text>& label : coinTexts) {
        if (Text* text = label.Get()) {
            text->text = std::to_string(SavedKeys::coins.Read());
        }
    }
}

// Copies the saved values into the engine and the controls. A notifying setter would run SetVol or
// AutoShootToggle, which the scene binds to these controls, and so write the keys and reload the
// settings merely for showing them.
void MainMenuManager::UpdateSettings() {
    const float volume = SavedKeys::vol.Read();
    AudioListener::SetVolume(volume);
    // Showing a saved setting is not a change of it: the controls do not notify.
    if (Slider* slider = volSlider.Get()) {
        slider->SetValueWithoutNotify(volume);
    }
    if (Toggle* toggle = autoShootToggle.Get()) {
        toggle->SetIsOnWithoutNotify(SavedKeys::autoShoot.IsSet());
    }
}

// The key is written before the reload, so code that reads the settings during the reload finds
// the new volume.
void MainMenuManager::SetVol(float value) {
    SavedKeys::vol.Write(value);
    AudioListener::SetVolume(value);
    SettingsController::Reload();  // the settings panel and the transcript see the change
}

void MainMenuManager::AutoShootToggle(bool isOn) {
    SavedKeys::autoShoot.Write(isOn);
    SettingsController::Reload();
}

// ---- Profile -----------------------------------------------------------------------------------

void MainMenuManager::SetUpPlayerInfo() {
    WireAvatarButtons();
    // A zero opens the profile panel and is replaced by 1 at once, so a later start keeps the
    // panel closed even if the player entered no name.
    if (SavedKeys::firstTime.Read() != 0) {
        SetShown(playerInfoPanel, false, "playerInfoPanel");
    } else {
        SetShown(playerInfoPanel, true, "playerInfoPanel");
        SavedKeys::firstTime.Write(1);
    }
    // Runs on both paths, because the pictures, the names and the choice of name button must match
    // the saved profile whether or not the panel is open.
    SetPlayerInfo();
}

void MainMenuManager::WireAvatarButtons() {
    for (std::size_t i = 0; i < avatarButtons.size(); ++i) {
        GameObject* button = avatarButtons[i].Get();
        if (button == nullptr) {
            Log::Error("MainMenuManager on {}: avatarButtons[{}] is not set", gameObject().Path(), i);
            continue;
        }
        // A button without a picture would choose an avatar that cannot be shown.
        if (i >= playerProfileImages.size()) {
            Log::Error(
                "MainMenuManager on {}: avatarButtons[{}] has no picture in playerProfileImages "
                "(it has {}); the button is hidden",
                gameObject().Path(), i, playerProfileImages.size());
            button->SetActive(false);
            continue;
        }
        button->SetActive(true);
        // The object name carries the avatar index to the click handler: the third button is named
        // "2", and AvartButtonClick parses that back to 2. Renaming the button later would break
        // the choice.
        button->SetName(std::to_string(i));
        if (Button* control = ButtonOn(*button)) {
            // The listener holds Refs and checks the menu at the moment of the click, so it does
            // not depend on a raw pointer to this component.
            control->onClick.AddListener(
                [self = Ref<MainMenuManager>(this), pressed = Ref<GameObject>(button)] {
                    if (MainMenuManager* menu = self.Get()) {
                        menu->AvartButtonClick(pressed);
                    }
                });
        }
        if (Image* image = button->GetComponent<Image>()) {
            image->sprite = playerProfileImages[i];
        }
    }
}

// Shows the saved profile and decides which of the two name buttons is on. With changeTimes at 0
// the free button is wired and shown; from 1 on, the reward button takes its place. SetName and
// AvartButtonClick end here, so a changed key reaches the widgets at once.
void MainMenuManager::SetPlayerInfo() {
    // An index without a picture skips only the icons; the name and the buttons below are still
    // updated.
    if (const std::string* picture = ProfileImage(SavedKeys::imageIndex.Read())) {
        for (const Ref<Image>& icon : avatarIconImages) {
            if (Image* image = icon.Get()) {
                image->sprite = *picture;
            }
        }
    }
    const std::string name = SavedKeys::currentPlayerName.Read();
    for (const Ref<Text>& label : playerNamesTexts) {
        if (Text* text = label.Get()) {
            text->text = name;
        }
    }
    GameObject* freeButton = setNameButton.Get();
    GameObject* rewardButton = setNameButtonByReward.Get();
    // The buttons are switched as a pair, so with one missing neither is touched. The pictures and
    // names above are already up to date by then.
    if (freeButton == nullptr || rewardButton == nullptr) {
        Log::Error("MainMenuManager on {}: setNameButton and setNameButtonByReward must both be set",
                   gameObject().Path());
        return;
    }
    if (SavedKeys::changeTimes.Read() == 0) {
        Rewire(*freeButton, &MainMenuManager::SetNameButtonClick);
        freeButton->SetActive(true);
        rewardButton->SetActive(false);
        return;
    }
    Rewire(*rewardButton, &MainMenuManager::SetNameButtonRewardClick);
    freeButton->SetActive(false);
    const AdManager* ads = AdManager::instance.Get();
    // Readiness is sampled here and not watched. After the free change, both buttons stay hidden
    // if no rewarded ad is ready, until another SetPlayerInfo call finds one.
    rewardButton->SetActive(ads != nullptr && ads->IsRewardReady());
}

void MainMenuManager::Rewire(GameObject& button, void (MainMenuManager::*handler)()) {
    Button* control = ButtonOn(button);
    if (control == nullptr) {
        return;
    }
    // SetPlayerInfo runs again after each name or avatar change; without this removal the handlers
    // would pile up and one click would run several times.
    control->onClick.RemoveAllListeners();
    control->onClick.AddListener([self = Ref<MainMenuManager>(this), handler] {
        if (MainMenuManager* menu = self.Get()) {
            (menu->*handler)();
        }
    });
}

// The pointer leads into playerProfileImages, so it must not be kept across a change to that
// vector. With 4 pictures the indexes 0 to 3 are accepted, while -1 and 4 are logged and give
// nullptr.
const std::string* MainMenuManager::ProfileImage(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= playerProfileImages.size()) {
        Log::Error(
            "MainMenuManager on {}: the saved avatar {} is not one of the {} in playerProfileImages; "
            "the avatar pictures stay as they are",
            gameObject().Path(), index, playerProfileImages.size());
        return nullptr;
    }
    return &playerProfileImages[static_cast<std::size_t>(index)];
}

void MainMenuManager::SetNameButtonClick() {
    const InputField* input = nameInput.Get();
    if (input == nullptr || input->GetText().empty()) {
        return;
    }
    SetShown(playerInfoPanel, false, "playerInfoPanel");
    // The count goes up before SetName, which ends in SetPlayerInfo and picks the button by this
    // key. Going from 0 to 1 first makes that same refresh switch to the reward button.
    SavedKeys::changeTimes.Write(SavedKeys::changeTimes.Read() + 1);
    SetName();
}

void MainMenuManager::SetNameButtonRewardClick() {
    const InputField* input = nameInput.Get();
    AdManager* ads = AdManager::instance.Get();
    // The text is checked before the ad is requested, so an empty field does not cost the player
    // an ad.
    if (input == nullptr || input->GetText().empty() || ads == nullptr) {
        return;
    }
    // Set before the ad is shown, so the pending reward is already marked as a name change, the
    // type under which OnCreate registered SetNameByReward.
    CommonInfo::rewardType = RewardType::ChangeProfileName;
    ads->ShowRewardedAD();
}

// Reached through RewardReceivers and not from the button. It takes the name from the input field
// as it is at this moment, since the click handler stores no copy.
void MainMenuManager::SetNameByReward() {
    SetShown(playerInfoPanel, false, "playerInfoPanel");
    SavedKeys::changeTimes.Write(SavedKeys::changeTimes.Read() + 1);
    SetName();
}

void MainMenuManager::SetName() {
    InputField* input = nameInput.Get();
    if (input == nullptr) {
        Log::Error("MainMenuManager on {}: nameInput is not set; the name stays", gameObject().Path());
        return;
    }
    // The text is saved before the field is cleared on the next line; the other order would store
    // an empty name.
    SavedKeys::currentPlayerName.Write(input->GetText());
    input->SetText(std::string());
    SetPlayerInfo();
}

void MainMenuManager::AvartButtonClick(Ref<GameObject> btn) {
    const GameObject* button = btn.Get();
    if (button == nullptr) {
        Log::Error("MainMenuManager on {}: AvartButtonClick needs the pressed button", gameObject().Path());
        return;
    }
    const std::string& name = button->GetName();
    int index = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
    // The whole name must be a number: "12" gives 12, while for "12a" parsing stops at the "a",
    // the end does not match, and the saved avatar stays.
    if (error != std::errc() || end != name.data() + name.size()) {
        Log::Error("MainMenuManager on {}: {} is not an avatar button (its name is not an avatar number)",
                   gameObject().Path(), button->Path());
        return;
    }
    SavedKeys::imageIndex.Write(index);
    SetPlayerInfo();
}

// ---- Small services ----------------------------------------------------------------------------

void MainMenuManager::OpenLink(std::string url) {
    LinkOpener::In(gameObject().GetWorld()).Open(url);
}

void MainMenuManager::QuitButtonClick() {
    gameObject().GetWorld().Quit();
}

void MainMenuManager::ShowBigBanner(float t) {
    StartSequence(WaitThenToggleBanner(t, true));
}

void MainMenuManager::HideBigBanner(float t) {
    StartSequence(WaitThenToggleBanner(t, false));
}

void MainMenuManager::ShowExitBanner(float t) {
    StartSequence(WaitThenToggleExitBanner(t, true));
}

void MainMenuManager::HideExitBanner(float t) {
    StartSequence(WaitThenToggleExitBanner(t, false));
}

Sequence MainMenuManager::WaitThenToggleBanner(float t, bool isOn) {
    co_await Wait(t);
    // The ad service is looked up after the wait and not before it, because it may have appeared
    // or gone in the meantime.
    if (AdManager* ads = AdManager::instance.Get()) {
        isOn ? ads->ShowBigBanner() : ads->HideBigBanner();
    }
}

Sequence MainMenuManager::WaitThenToggleExitBanner(float t, bool isOn) {
    co_await Wait(t);
    if (AdManager* ads = AdManager::instance.Get()) {
        isOn ? ads->ShowExitBanner() : ads->HideExitBanner();
    }
}

// ---- Ranking -----------------------------------------------------------------------------------

std::string MainMenuManager::GetRandomName(bool canRemove) {
    if (rankingNames.empty()) {
        return std::string();
    }
    // The upper bound is excluded, so the index stays inside the list; the empty list was handled
    // above because it has no valid index.
    const int index = Random::Range(0, static_cast<int>(rankingNames.size()));
    std::string name = rankingNames[static_cast<std::size_t>(index)];
    if (canRemove) {
        // The name was copied above, so erasing the entry does not affect the result, and the
        // search must succeed because the text came from this list. If a text occurs twice, its
        // first entry goes and the other can still be drawn.
        rankingNames.erase(std::find(rankingNames.begin(), rankingNames.end(), name));
    }
    return name;
}

void MainMenuManager::ProcessRanking() {
    std::vector<RankingData> rows;
    rows.reserve(rankingRows);
    // Refilled on each build, since the draws below remove names; without this a second build
    // would start from a shortened list. Should the list run out, further opponents get an empty
    // name.
    rankingNames.assign(builtInRankingNames.begin(), builtInRankingNames.end());

    RankingData player;
    player.playerName = SavedKeys::currentPlayerName.Read();
    player.totalKills = SavedKeys::coins.Read();
    player.totalWins = SavedKeys::wins.Read();
    // Saved values may be large, so this sum saturates. The opponents need no such care: at most
    // 49999 + 49998 = 99997.
    player.TotalPoints = CoinBalance::SaturatingSum(player.totalKills, player.totalWins);
    // The player must be row 0, because the place is found below by looking for index 0 in the
    // sorted order.
    rows.push_back(std::move(player));
    for (int i = 1; i < rankingRows; ++i) {
        RankingData row;
        row.playerName = GetRandomName(true);
        row.totalKills = Random::Range(leastOpponentKills, mostOpponentKillsExcluded);
        // Wins are drawn below the kills, and as kills are at least 40 the range is never empty.
        row.totalWins = Random::Range(0, row.totalKills);
        row.TotalPoints = row.totalKills + row.totalWins;
        rows.push_back(std::move(row));
    }

    // Sorted by position, so the player's own row (created first) is found by identity, not by name;
    // the sort is stable, so on a tie the earlier row, the player's among them, stays in front.
    std::vector<std::size_t> order(rows.size());
    // Sorts indexes and leaves the rows in place. With totals 500 (player), 900 and 500, the order
    // becomes 1, 0, 2; index 0 then sits at position 1, so the player's place is 2.
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&rows](std::size_t a, std::size_t b) {
        return rows[a].TotalPoints > rows[b].TotalPoints;
    });
    rankings.clear();
    int playerPlace = 0;
    for (std::size_t j = 0; j < order.size(); ++j) {
        if (order[j] == 0) {
            playerPlace = static_cast<int>(j) + 1;
        }
        rankings.push_back(rows[order[j]]);
    }

    if (rankingPanels.size() < rankings.size()) {
        Log::Error(
            "MainMenuManager on {}: rankingPanels has {} panels for {} rows; the rows past them "
            "are not shown",
            gameObject().Path(), rankingPanels.size(), rankings.size());
    }
    // Stops at the shorter of the two lists. Panels beyond the rows are not touched, so they keep
    // whatever state the scene gave them.
    for (std::size_t j = 0; j < rankings.size() && j < rankingPanels.size(); ++j) {
        if (GameObject* panel = rankingPanels[j].Get()) {
            ShowRankingRow(*panel, static_cast<int>(j) + 1, rankings[j]);
        } else {
            Log::Error("MainMenuManager on {}: rankingPanels[{}] is not set", gameObject().Path(), j);
        }
    }
    if (Text* place = playerRankingText.Get()) {
        place->text = "level : " + std::to_string(playerPlace);
    } else {
        Log::Error("MainMenuManager on {}: playerRankingText is not set; the place {} is not shown",
                   gameObject().Path(), playerPlace);
    }
}

void MainMenuManager::ShowRankingRow(GameObject& panel, int place, const RankingData& row) const {
    panel.SetActive(true);
    const std::pair<std::string_view, std::string> cells[] = {
        {placeText, std::to_string(place)},           {nameText, row.playerName},
        {coinsText, std::to_string(row.totalKills)},  {winsText, std::to_string(row.totalWins)},
        {totalText, std::to_string(row.TotalPoints)},
    };
    // A missing text is logged and skipped, so the other cells of the row are still filled.
    for (const auto& [childName, value] : cells) {
        const GameObject* child = panel.FindChild(childName);
        Text* text = child ? child->GetComponent<Text>() : nullptr;
        if (text == nullptr) {
            Log::Error("MainMenuManager: ranking panel {} has no text \"{}\"", panel.Path(), childName);
            continue;
        }
        text->text = value;
    }
}

// ---- Helpers -----------------------------------------------------------------------------------

void MainMenuManager::SetShown(const Ref<GameObject>& object, bool shown, std::string_view fieldName) const {
    if (GameObject* target = object.Get()) {
        target->SetActive(shown);
    } else {
        Log::Error("MainMenuManager on {}: {} is not set; nothing to {}", gameObject().Path(), fieldName,
                   shown ? "show" : "hide");
    }
}

}  // namespace horde
