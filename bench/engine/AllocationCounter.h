#pragma once

#include <cstddef>

namespace horde::bench {

/// Counts heap allocations made through operator new in this process (replaced in AllocationCounter.cpp).
class AllocationCounter {
public:
    static std::size_t Count();
};

}  // namespace horde::bench
