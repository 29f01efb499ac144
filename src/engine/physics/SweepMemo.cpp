#include "engine/physics/SweepMemo.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/physics/ColliderProxy.h"

namespace horde {

namespace {

// Compared as bits, not as numbers: 0 and -0 are equal numbers that a sweep may tell apart.
static_assert(sizeof(SweepMemo::Blocker) == 18 * sizeof(float), "a blocker has no padding");
static_assert(sizeof(SweepMemo::Motion) == 10 * sizeof(float), "a motion has no padding");

template <typename T>
bool SameBits(const T* a, const T* b, std::size_t count) {
    return count == 0 || std::memcmp(a, b, count * sizeof(T)) == 0;
}

}  // namespace

SweepMemo::SweepMemo() {
    constexpr std::size_t room = 16;  // more than a character touches at once
    blockers.reserve(room);
    rememberedBlockers.reserve(room);
    nearby.reserve(2 * room);  // bodies of the fallen lie around a player
}

bool SweepMemo::Repeats(const Motion& motion) const {
    return known && SameBits(&motion, &rememberedMotion, 1) && blockers.size() == rememberedBlockers.size() &&
           SameBits(blockers.data(), rememberedBlockers.data(), blockers.size());
}

void SweepMemo::Settle(const Setting& setting, std::uint64_t changesNoted) {
    walkedSetting = setting;
    changesSeen = changesNoted;
    walked = true;
}

bool SweepMemo::Walked(const Motion& motion, const Setting& setting) const {
    return walked && !crowded && known && SameBits(&motion, &rememberedMotion, 1) && setting == walkedSetting;
}

bool SweepMemo::NearbyUnchanged() const {
    return std::all_of(nearby.begin(), nearby.end(), [](const Nearby& collider) {
        return collider.proxy->OnDynamicBody() == collider.onDynamicBody;
    });
}

void SweepMemo::Remember(const Motion& motion, const Outcome& found) {
    rememberedMotion = motion;
    std::swap(blockers, rememberedBlockers);  // both keep their room
    outcome = found;
    known = true;
}

}  // namespace horde
