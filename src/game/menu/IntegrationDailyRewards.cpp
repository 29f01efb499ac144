/*
 * Adds claimed daily rewards to a stored total while the component is enabled. Enabling registers
 * a listener on the kit, each claim looks up the reward for its day and saves the new sum, and
 * disabling removes the listener again. The subscribed flag records whether there is a listener to
 * remove.
 */
#include "game/menu/IntegrationDailyRewards.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/reflect/Reflector.h"
#include "game/state/CoinBalance.h"
#include "game/state/SavedKeys.h"
#include "platform/daily/DailyRewardKit.h"

namespace horde {

void IntegrationDailyRewards::Reflect(Reflector& r) {
    r.Field("dailyRewards", &IntegrationDailyRewards::dailyRewards);
}

// Copies only the kit reference. The token and the flag keep their defaults, so disabling the copy
// cannot remove the listener of the original.
IntegrationDailyRewards::IntegrationDailyRewards(const IntegrationDailyRewards& other)
    : Component(other), dailyRewards(other.dailyRewards) {}

void IntegrationDailyRewards::OnEnable() {
    DailyRewardKit* kit = dailyRewards.Get();
    if (kit == nullptr) {
        Log::Error("IntegrationDailyRewards on {}: dailyRewards is not set; claims are not counted",
                   gameObject().Path());
        return;
    }
    subscription = kit->onClaim.AddListener([self = Ref<IntegrationDailyRewards>(this)](int day) {
        if (IntegrationDailyRewards* listener = self.Get()) {
            listener->OnClaimRewards(day);
        }
    });
    subscribed = true;
}

void IntegrationDailyRewards::OnDisable() {
    // Still false when OnEnable returned early because no kit was set; the token is then
    // meaningless.
    if (!subscribed) {
        return;
    }
    subscribed = false;
    if (DailyRewardKit* kit = dailyRewards.Get()) {
        kit->onClaim.RemoveListener(subscription);
    }
}

void IntegrationDailyRewards::OnClaimRewards(int day) {
    const DailyRewardKit* kit = dailyRewards.Get();
    const DailyReward* reward = kit ? kit->GetReward(day) : nullptr;
    if (reward == nullptr) {
        Log::Error("IntegrationDailyRewards on {}: day {} has no reward; nothing is counted",
                   gameObject().Path(), day);
        return;
    }
    Log::Info(reward->unit);
    Log::Info(std::to_string(reward->amount));
    PreferenceStore& store = PreferenceStore::Current();
    // The sum saturates instead of wrapping when a claim would overflow the total.
    SavedKeys::dailyRewardTotal.Write(
        store, CoinBalance::SaturatingSum(SavedKeys::dailyRewardTotal.Read(store), reward->amount));
    store.Save();
}

}  // namespace horde
