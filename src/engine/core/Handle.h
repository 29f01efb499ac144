#pragma once

#include <cstdint>

namespace horde {

/// Slot index plus generation. Generation 0 is never issued, so a default handle is empty.
struct Handle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;

    bool operator==(const Handle&) const = default;
};

}  // namespace horde
