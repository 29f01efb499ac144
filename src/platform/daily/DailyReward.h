#pragma once

#include <cstdint>
#include <string>

#include "engine/reflect/RecordReflector.h"

namespace horde {

/// One day's reward of the daily-reward kit: how much, and what of ("Coins").
struct DailyReward {
    static void Reflect(RecordReflector<DailyReward>& r) {
        r.Field("unit", &DailyReward::unit);
        r.Field("amount", &DailyReward::amount);
    }

    std::string unit;
    std::int32_t amount = 0;
};

}  // namespace horde
