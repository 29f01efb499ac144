/*
 * Derives the claimable run day from today's day number and two saved integers, the date and run
 * day of the last claim. Claim and Refresh both start from that answer, so the component itself
 * keeps no claim state. A claim saves first, then notifies, then refreshes the panel.
 */
#include "platform/daily/DailyRewardKit.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/reflect/Reflector.h"
#include "engine/ui/Text.h"
#include "platform/daily/DailyClock.h"
#include "platform/daily/DailyRewardHooks.h"

namespace horde {

namespace {

constexpr std::int32_t neverClaimed = -1;

}  // namespace

void DailyRewardKit::Reflect(Reflector& r) {
    r.Field("rewards", &DailyRewardKit::rewards);
    r.Field("panel", &DailyRewardKit::panel);
    r.Field("rewardText", &DailyRewardKit::rewardText);
    r.Operation("Claim", &DailyRewardKit::Claim);
    r.Operation("Refresh", &DailyRewardKit::Refresh);
}

void DailyRewardKit::OnStart() {
    Refresh();
}

std::int32_t DailyRewardKit::Today() const {
    return DailyClock::In(gameObject().GetWorld()).Today();
}

int DailyRewardKit::AvailableDay() const {
    if (rewards.empty()) {
        return 0;
    }
    const PreferenceStore& store = PreferenceStore::Current();
    const std::int32_t lastDate = store.GetInt(DAILY_REWARD_LAST_CLAIM_DATE, neverClaimed);
    const std::int32_t today = Today();
    if (lastDate == neverClaimed) {
        return 1;
    }
    if (today <= lastDate) {
        return 0;
    }
    const std::int32_t lastDay = store.GetInt(DAILY_REWARD_LAST_CLAIM_DAY, 0);
    // With 7 rewards and day 3 claimed on date 100, date 101 gives 4 and date 102 gives 1. After
    // day 7, date 101 gives 1 again; the size check also covers a list that has since become
    // shorter.
    const bool runGoesOn =
        today - lastDate == 1 && lastDay >= 1 && lastDay < static_cast<int>(rewards.size());
    return runGoesOn ? lastDay + 1 : 1;
}

const DailyReward* DailyRewardKit::GetReward(int day) const {
    if (day < 1 || day > static_cast<int>(rewards.size())) {
        return nullptr;
    }
    return &rewards[static_cast<std::size_t>(day - 1)];
}

void DailyRewardKit::Claim() {
    const int day = AvailableDay();
    if (day == 0) {
        return;
    }
    PreferenceStore& store = PreferenceStore::Current();
    // Saving comes before the event, so a listener that calls Claim again finds today's date
    // stored and gets nothing.
    store.SetInt(DAILY_REWARD_LAST_CLAIM_DATE, Today());
    store.SetInt(DAILY_REWARD_LAST_CLAIM_DAY, day);
    onClaim.Invoke(day);
    // A listener may have changed the list; the hook gets the reward as it stands now.
    if (const DailyReward* reward = GetReward(day); reward != nullptr && DailyRewardHooks::Get().onClaimed) {
        DailyRewardHooks::Get().onClaimed(*this, day, *reward);
    }
    Refresh();
}

void DailyRewardKit::Refresh() {
    const int day = AvailableDay();
    if (GameObject* shown = panel.Get()) {
        shown->SetActive(day != 0);
    }
    if (Text* text = rewardText.Get(); text != nullptr && day != 0) {
        // A nonzero day lies between 1 and the list's size, so GetReward cannot return null here.
        const DailyReward& reward = *GetReward(day);
        text->text = fmt::format("Day {}: {} {}", day, reward.amount, reward.unit);
    }
}

}  // namespace horde
