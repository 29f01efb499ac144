#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "game/state/StoredEnums.h"

namespace horde {

/// Who receives each kind of earned rewarded-ad reward, so that the ad service reaches the menu and
/// match controllers without knowing them. A controller that registers itself as its type's
/// `instance` also registers here, for example in UIManager::OnCreate:
///
///   RewardReceivers::Set(RewardType::Revive, *this, &UIManager::GiveReviveReward);
///
/// The receiver is held by Ref: once destroyed, or unloaded with its scene, it counts as missing.
class RewardReceivers {
public:
    /// Makes `receiver`'s `grant` the receiver of `purpose` (None has no receiver and is ignored).
    template <typename T>
    static void Set(RewardType purpose, T& receiver, void (T::*grant)()) {
        if (std::function<bool()>* slot = Slot(purpose)) {
            *slot = [ref = Ref<T>(receiver), grant] {
                T* target = ref.Get();
                if (target == nullptr) {
                    return false;
                }
                (target->*grant)();
                return true;
            };
        }
    }

    /// Calls the receiver of `purpose` if it exists; false when there is none.
    static bool Grant(RewardType purpose);

private:
    /// The receiver of `purpose`, or nullptr for a purpose that has none.
    static std::function<bool()>* Slot(RewardType purpose);
};

}  // namespace horde
