/*
 * Holds one process-wide hook object, built on first use; resetting it empties onClaimed.
 */
#include "platform/daily/DailyRewardHooks.h"

namespace horde {

DailyRewardHooks& DailyRewardHooks::Get() {
    static DailyRewardHooks hooks;
    return hooks;
}

void DailyRewardHooks::Reset() {
    *this = DailyRewardHooks();
}

}  // namespace horde
