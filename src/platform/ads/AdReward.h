#pragma once

#include <string>

namespace horde {

/// What a rewarded ad says the viewer earned. The game ignores both values; the reward it grants is
/// decided by the purpose written before the ad was asked for.
struct AdReward {
    std::string type;
    double amount = 0.0;
};

}  // namespace horde
