#pragma once

namespace horde {

/// Connects the daily-reward kit's claim to the game's coins: a claimed day's amount is added to the
/// coin balance, and the menu's coin texts are refreshed at once when the menu is loaded.
class DailyRewardBinding {
public:
    /// Sets the hook; calling it again sets it again.
    static void Install();
};

}  // namespace horde
