#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"
#include "platform/daily/DailyReward.h"

namespace horde {

class Reflector;
class Text;

/// Gives one reward a day for coming back. The days of a run are counted from 1: a claim on the day
/// after the last claim moves to the next day of `rewards` (after the last one the run starts over at
/// day 1); a day without a claim in between restarts the run at day 1, as players of such games
/// expect. One claim a calendar day; a date before the last claim (the device clock was put back)
/// offers nothing until that date has passed, so moving the clock cannot claim twice.
///
/// Designer notes: put it on the daily-reward panel's controller object with `panel` (shown at start
/// when a reward is waiting) and `rewardText`; bind the panel's claim button to DailyRewardKit.Claim.
/// Listeners (IntegrationDailyRewards) subscribe to `onClaim`.
class DailyRewardKit final : public Component {
public:
    static void Reflect(Reflector& r);

    /// The kit's own saved keys: the day number of the last claim (days since 1970-01-01) and the
    /// run's day that it claimed.
    static constexpr std::string_view DAILY_REWARD_LAST_CLAIM_DATE = "dailyRewardLastClaimDate";
    static constexpr std::string_view DAILY_REWARD_LAST_CLAIM_DAY = "dailyRewardLastClaimDay";

    /// Shows the panel when a reward is waiting, hides it otherwise.
    void OnStart() override;

    /// The run's day whose reward may be claimed today, from 1; 0 when none may.
    int AvailableDay() const;
    /// The reward of run day `day` (entry day - 1 of `rewards`); nullptr outside the list.
    const DailyReward* GetReward(int day) const;
    /// Claims today's reward: saves the claim, raises `onClaim` with the day, then the game's hook,
    /// then hides the panel. Nothing happens when no reward is available.
    void Claim();
    /// Shows the panel and its text as AvailableDay says.
    void Refresh();

    std::vector<DailyReward> rewards;
    Ref<GameObject> panel;
    /// "Day 2: 100 Coins".
    Ref<Text> rewardText;

    /// Raised with the claimed day number.
    UiEvent<int> onClaim;

private:
    std::int32_t Today() const;
};

}  // namespace horde
