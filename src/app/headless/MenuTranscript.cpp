#include "app/headless/MenuTranscript.h"

#include <fmt/format.h>

#include "app/headless/Transcript.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/menu/MainMenuManager.h"
#include "platform/daily/DailyRewardKit.h"

namespace horde {

namespace {

template <typename T>
const T* FirstSet(const std::vector<Ref<T>>& refs) {
    for (const Ref<T>& ref : refs) {
        if (const T* target = ref.Get()) {
            return target;
        }
    }
    return nullptr;
}

bool IsShown(const Ref<GameObject>& object) {
    const GameObject* target = object.Get();
    return target != nullptr && target->IsActiveInHierarchy();
}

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
    SayOnChange(world, transcript, "profile",
                fmt::format("{}|{}", name ? name->text : "", avatar ? avatar->sprite : ""),
                fmt::format("menu profile: name \"{}\", avatar {}", name ? name->text : "",
                            avatar ? avatar->sprite : "(none)"));
    const Slider* volume = menu->volSlider.Get();
    const Toggle* autoShoot = menu->autoShootToggle.Get();
    const std::string settings = fmt::format("volume {:g}, auto-shoot {}", volume ? volume->GetValue() : 0.0f,
                                             autoShoot && autoShoot->IsOn() ? "on" : "off");
    SayOnChange(world, transcript, "settings", settings, "menu settings: " + settings);
    SayOnChange(world, transcript, "profilePanel", IsShown(menu->playerInfoPanel) ? "1" : "0",
                IsShown(menu->playerInfoPanel) ? "profile panel open" : "profile panel closed");
    if (const DailyRewardKit* daily = dailyRewards.Get()) {
        const bool offered = IsShown(daily->panel);
        const Text* reward = daily->rewardText.Get();
        const std::string shown = offered && reward ? reward->text : "";
        SayOnChange(world, transcript, "daily", offered ? "1" + shown : "0",
                    offered ? fmt::format("daily reward offered: {}", shown) : "no daily reward offered");
    }
    if (const Text* place = menu->playerRankingText.Get(); place != nullptr && !place->text.empty()) {
        SayOnChange(world, transcript, "ranking", place->text,
                    fmt::format("ranking place: \"{}\"", place->text));
    }
}

void MenuTranscript::SayOnChange(World& world, Transcript& transcript, std::string_view key,
                                 const std::string& state, const std::string& line) {
    auto [it, inserted] = seen.try_emplace(std::string(key), state);
    if (!inserted && it->second == state) {
        return;
    }
    it->second = state;
    transcript.Say(world, line);
}

}  // namespace horde
