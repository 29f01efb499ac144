/*
 * Answers with a day number, taken from the fixed date if one is set and otherwise from the system
 * clock's local date.
 */
#include "platform/daily/DailyClock.h"

#include <chrono>
#include <ctime>

#include "engine/core/World.h"

namespace horde {

DailyClock& DailyClock::In(World& world) {
    return world.GetSystem<DailyClock>();
}

std::int32_t DailyClock::Today() const {
    return fixedDay ? *fixedDay : SystemToday();
}

std::int32_t DailyClock::SystemToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0, so 2 January 1970 arrives as 70, 0, 2 and gives
    // day 1.
    const std::chrono::year_month_day date{std::chrono::year{local.tm_year + 1900},
                                           std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                                           std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
    return static_cast<std::int32_t>(std::chrono::sys_days{date}.time_since_epoch().count());
}

}  // namespace horde
