#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiListenerToken.h"

namespace horde {

class DailyRewardKit;
class Reflector;

/// Listens to the daily-reward kit's claims while enabled: logs the claimed reward's unit and amount,
/// and keeps a running total of claimed amounts under "MY_REWARD_KEY", written to storage at once.
///
/// Designer notes: set `dailyRewards` to the kit of the menu's daily-reward panel.
class IntegrationDailyRewards final : public Component {
public:
    static void Reflect(Reflector& r);

    IntegrationDailyRewards() = default;
    /// A copy subscribes on its own when enabled.
    IntegrationDailyRewards(const IntegrationDailyRewards& other);

    void OnEnable() override;
    void OnDisable() override;

    /// A claim of day `day`.
    void OnClaimRewards(int day);

    Ref<DailyRewardKit> dailyRewards;

private:
    UiListenerToken subscription;
    bool subscribed = false;
};

}  // namespace horde
