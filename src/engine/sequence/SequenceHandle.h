#pragma once

#include <cstdint>

namespace horde {

/// Names a running timed sequence; reads as finished once it completes or is stopped.
struct SequenceHandle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;

    bool IsEmpty() const { return generation == 0; }
    bool operator==(const SequenceHandle&) const = default;
};

}  // namespace horde
