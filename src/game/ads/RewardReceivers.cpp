/*
 * Keeps one receiver per reward purpose in a table that Set fills and Grant calls.
 */
#include "game/ads/RewardReceivers.h"

#include <array>

namespace horde {

bool RewardReceivers::Grant(RewardType purpose) {
    const std::function<bool()>* slot = Slot(purpose);
    return slot != nullptr && *slot && (*slot)();
}

std::function<bool()>* RewardReceivers::Slot(RewardType purpose) {
    static std::array<std::function<bool()>, 3> receivers;
    switch (purpose) {
        case RewardType::ChangeProfileName:
        case RewardType::UnlockWeapon:
        case RewardType::Revive:
            // The enum value is the index, so these three must lie within 0 to 2.
            return &receivers[static_cast<std::size_t>(purpose)];
        case RewardType::None:
            break;
    }
    return nullptr;
}

}  // namespace horde
