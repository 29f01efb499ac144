/*
 * Turns the menu's visible state into transcript lines by reading it afresh on each look and
 * comparing it with what was last said. Each topic has a key in `seen`, and SayOnChange writes a
 * line when that key is new or its state differs. Observe handles the general topics itself, then
 * hands over to WatchLevels and WatchWeapons, which share the same map. A different menu instance
 * empties the map, so a new visit says everything again.
 */
#include "app/headless/MenuTranscript.h"

#include <fmt/format.h>

#include "app/headless/Transcript.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/menu/LevelManager.h"
#include "game/menu/MainMenuManager.h"
#include "game/menu/WeaponSelectionManager.h"
#include "platform/daily/DailyRewardKit.h"

namespace horde {

namespace {

// Passes over references that resolve to nothing, so one missing widget does not hide the next.
// The result is null when none resolves, and callers then word a placeholder.
template <typename T>
const T* FirstSet(const std::vector<Ref<T>>& refs) {
    for (const Ref<T>& ref : refs) {
        if (const T* target = ref.Get()) {
            return target;
        }
    }
    return nullptr;
}

// A missing object counts as not shown, and an object under an inactive parent is not shown
// either, whatever its own switch says.
bool IsShown(const Ref<GameObject>& object) {
    const GameObject* target = object.Get();
    return target != nullptr && target->IsActiveInHierarchy();
}

/// The text of the object's first child, or "" when it has none.
std::string FirstChildText(const GameObject* object) {
    if (object == nullptr || object->GetChildren().empty()) {
        return "";
    }
    const Text* text = object->GetChildren().front()->GetComponent<Text>();
    return text ? text->text : "";
}

// Gives the first kit met in root order, or null without an active scene. It searches from every
// root, so Observe calls it once a visit and keeps the result.
DailyRewardKit* FindDailyRewards(const World& world) {
    const Scene* scene = world.ActiveScene();
    if (scene == nullptr) {
        return nullptr;
    }
    for (const auto& root : scene->GetRoots()) {
        if (auto* kit = root->GetComponentInChildren<DailyRewardKit>(true)) {
            return kit;
        }
    }
    return nullptr;
}

}  // namespace

void MenuTranscript::Observe(World& world, Transcript& transcript) {
    MainMenuManager* menu = MainMenuManager::instance.Get();
    if (menu == nullptr) {
        return;
    }
    // This must come before the first SayOnChange of the look: clearing later would forget lines
    // just said and repeat them in the next frame.
    if (visit.Get() != menu) {
        visit = menu;
        dailyRewards = FindDailyRewards(world);
        seen.clear();
    }
    const Text* coins = FirstSet(menu->coinTexts);
    const Text* name = FirstSet(menu->playerNamesTexts);
    const Image* avatar = FirstSet(menu->avatarIconImages);
    SayOnChange(world, transcript, "coins", coins ? coins->text : "",
                fmt::format("menu coins {}", coins ? coins->text : "(no coin text)"));
    // Name and avatar are joined into one state, so a change of either, or of both in one frame,
    // gives a single line.
    SayOnChange(world, transcript, "profile",
                fmt::format("{}|{}", name ? name->text : "", avatar ? avatar->sprite : ""),
                fmt::format("menu profile: name \"{}\", avatar {}", name ? name->text : "",
                            avatar ? avatar->sprite : "(none)"));
    const Slider* volume = menu->volSlider.Get();
    const Toggle* autoShoot = menu->autoShootToggle.Get();
    // The g format drops trailing zeros, so a volume of 1.0 reads "1" and 0.5 reads "0.5". A
    // missing slider reads 0 and a missing toggle reads off.
    const std::string settings = fmt::format("volume {:g}, auto-shoot {}", volume ? volume->GetValue() : 0.0f,
                                             autoShoot && autoShoot->IsOn() ? "on" : "off");
    SayOnChange(world, transcript, "settings", settings, "menu settings: " + settings);
    SayOnChange(world, transcript, "profilePanel", IsShown(menu->playerInfoPanel) ? "1" : "0",
                IsShown(menu->playerInfoPanel) ? "profile panel open" : "profile panel closed");
    if (const DailyRewardKit* daily = dailyRewards.Get()) {
        const bool offered = IsShown(daily->panel);
        const Text* reward = daily->rewardText.Get();
        const std::string shown = offered && reward ? reward->text : "";
        // The leading "1" keeps an offer whose text is still empty apart from "0", no offer. When
        // the text is filled in later the state differs again and a second line follows.
        SayOnChange(world, transcript, "daily", offered ? "1" + shown : "0",
                    offered ? fmt::format("daily reward offered: {}", shown) : "no daily reward offered");
    }
    // An empty place is passed over and leaves the remembered one untouched, so going from "5" to
    // empty and back to "5" says nothing new.
    if (const Text* place = menu->playerRankingText.Get(); place != nullptr && !place->text.empty()) {
        SayOnChange(world, transcript, "ranking", place->text,
                    fmt::format("ranking place: \"{}\"", place->text));
    }
    WatchLevels(world, transcript);
    WatchWeapons(world, transcript);
}

// Says the boss list on each change, but a selected level only while its info panel is open.
// Closing the panel leaves the last state in `seen`, so reopening it unchanged adds no line.
void MenuTranscript::WatchLevels(World& world, Transcript& transcript) {
    const LevelManager* levels = LevelManager::instance.Get();
    if (levels == nullptr) {
        return;
    }
    std::string bosses;
    for (const Ref<GameObject>& boss : levels->bossesButtons) {
        const GameObject* button = boss.Get();
        // A button that is gone or has no such child still takes its place in the list as an empty
        // caption: "A", none, "B" gives "A, , B".
        const GameObject* label = button ? button->FindChild("textBG") : nullptr;
        bosses += (bosses.empty() ? "" : ", ") + FirstChildText(label);
    }
    SayOnChange(world, transcript, "bosses", bosses, fmt::format("boss battles: {}", bosses));

    const int selected = levels->currentSelectedLevel;
    // The index is checked before it is used, with the negative case first because the cast to
    // size_t would turn -1 into a huge number.
    if (selected < 0 || static_cast<std::size_t>(selected) >= levels->levelUIInfos.size()) {
        return;
    }
    const LevelUIInfo& level = levels->levelUIInfos[static_cast<std::size_t>(selected)];
    const GameObject* button = level.btn.Get();
    const GameObject* info = button ? button->FindChild("infoPanel") : nullptr;
    if (info == nullptr || !info->IsActiveInHierarchy()) {
        return;
    }
    const std::string continueCaption = FirstChildText(levels->continueButton.Get());
    // The title is worded but not compared: a line follows when the index or the continue caption
    // changes.
    SayOnChange(world, transcript, "level", fmt::format("{}|{}", selected, continueCaption),
                fmt::format("level {} selected: \"{}\", continue reads \"{}\"", selected, level.levelTitle,
                            continueCaption));
}

// Says the current weapon while the play or the buy button is shown; with neither, there is no
// offer to word.
void MenuTranscript::WatchWeapons(World& world, Transcript& transcript) {
    const WeaponSelectionManager* shop = WeaponSelectionManager::instance.Get();
    if (shop == nullptr || !(IsShown(shop->playButton) || IsShown(shop->buyButton))) {
        return;
    }
    const int index = shop->currentWeaponIndex;
    if (index < 0 || static_cast<std::size_t>(index) >= shop->weapons.size()) {
        return;
    }
    // The play button decides: when it is shown the weapon reads as owned, even if the buy button
    // is shown too. An offer to unlock by an ad is appended in either case.
    std::string offer = IsShown(shop->playButton)
                            ? std::string("owned")
                            : fmt::format("\"{}\"", FirstChildText(shop->buyButton.Get()));
    if (IsShown(shop->watchAdToUnlockButon)) {
        offer += fmt::format(", \"{}\"", FirstChildText(shop->watchAdToUnlockButon.Get()));
    }
    const std::string line =
        fmt::format("{}weapon {} {} selected: {}", shop->isSniper ? "sniper mode, " : "", index,
                    shop->weapons[static_cast<std::size_t>(index)].weaponName, offer);
    SayOnChange(world, transcript, "weapon", line, line);
}

// The state is what is compared and the line is what is said, so a caller can word a line freely
// without that causing repeats.
void MenuTranscript::SayOnChange(World& world, Transcript& transcript, std::string_view key,
                                 const std::string& state, const std::string& line) {
    // On the first look the entry is inserted already equal to `state`, so `inserted` has to be
    // asked as well or the first line would be swallowed.
    auto [it, inserted] = seen.try_emplace(std::string(key), state);
    if (!inserted && it->second == state) {
        return;
    }
    it->second = state;
    transcript.Say(world, line);
}

}  // namespace horde
