/*
 * Pays a claimed daily reward into the coin balance. The balance changes before the menu
 * refreshes, so the texts show the new total; without a menu the coins are still added.
 */
#include "game/kits/DailyRewardBinding.h"

#include "game/menu/MainMenuManager.h"
#include "game/state/CoinBalance.h"
#include "platform/daily/DailyReward.h"
#include "platform/daily/DailyRewardHooks.h"

namespace horde {

void DailyRewardBinding::Install() {
    DailyRewardHooks::Get().onClaimed = [](DailyRewardKit&, int, const DailyReward& reward) {
        CoinBalance::Add(reward.amount);
        if (MainMenuManager* menu = MainMenuManager::instance.Get()) {
            menu->UpdateCoins();
        }
    };
}

}  // namespace horde
