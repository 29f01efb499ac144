#pragma once

#include <string>
#include <thread>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/Reflector.h"
#include "game/ads/RewardReceivers.h"

namespace horde::test {

/// Stands in for the three reward receivers (the menu's name change, the shop's weapon unlock, the
/// match's revive). Calls go to a journal outside the object, so they can be checked after it is gone.
class RewardRecorder final : public Component {
public:
    static void Reflect(Reflector&) {}

    void SetNameByReward() { Record("SetNameByReward"); }
    void GiveWeaponReward() { Record("GiveWeaponReward"); }
    void GiveReviveReward() { Record("GiveReviveReward"); }

    /// Registers this object as the receiver of every purpose, as the controllers do with their instance.
    void RegisterForAllPurposes() {
        RewardReceivers::Set(RewardType::ChangeProfileName, *this, &RewardRecorder::SetNameByReward);
        RewardReceivers::Set(RewardType::UnlockWeapon, *this, &RewardRecorder::GiveWeaponReward);
        RewardReceivers::Set(RewardType::Revive, *this, &RewardRecorder::GiveReviveReward);
    }

    std::vector<std::string>* calls = nullptr;
    std::vector<std::thread::id>* threads = nullptr;

private:
    void Record(const char* call) {
        calls->push_back(call);
        if (threads != nullptr) {
            threads->push_back(std::this_thread::get_id());
        }
    }
};

}  // namespace horde::test
