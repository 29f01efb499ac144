#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/WorldSystem.h"

namespace horde {

class World;

/// The calendar the daily-reward kit counts days by: today's date in the player's time zone, as a day
/// number (days since 1970-01-01). Tests and tools fix the date and move it, so days pass without
/// waiting.
class DailyClock final : public WorldSystem {
public:
    /// The clock of `world`, made on first use; it reads the system clock until a date is fixed.
    static DailyClock& In(World& world);

    std::int32_t Today() const;
    /// From now on Today() is `day`, until fixed again or released.
    void Fix(std::int32_t day) { fixedDay = day; }
    /// Back to the system clock.
    void Release() { fixedDay.reset(); }

    /// The local date of the system clock as a day number.
    static std::int32_t SystemToday();

private:
    std::optional<std::int32_t> fixedDay;
};

}  // namespace horde
