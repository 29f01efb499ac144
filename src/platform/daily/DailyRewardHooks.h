#pragma once

#include <functional>

namespace horde {

class DailyRewardKit;
struct DailyReward;

/// The call the daily-reward kit makes into the game that uses it, so that a claim can credit the
/// game's own balance. The kit never includes game code: the game installs the hook once (empty by
/// default, and then skipped), and tests reset it.
class DailyRewardHooks {
public:
    static DailyRewardHooks& Get();
    void Reset();

    /// A reward was claimed: after the kit saved the claim and raised its claim event.
    std::function<void(DailyRewardKit& kit, int day, const DailyReward& reward)> onClaimed;
};

}  // namespace horde
