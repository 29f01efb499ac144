#pragma once

#include <cstddef>

#include "engine/core/ComponentAllocator.h"

namespace horde {

/// A standard allocator over ComponentAllocator's blocks, for the small lists every object owns (its
/// components): a scene build makes a thousand of them and its unload frees them together, which the
/// general heap does at several times the cost. Main thread only, as ComponentAllocator.
template <typename T>
class PooledAllocator {
public:
    using value_type = T;

    PooledAllocator() = default;
    template <typename U>
    PooledAllocator(const PooledAllocator<U>& /*other*/) {}

    T* allocate(std::size_t count) {
        return static_cast<T*>(ComponentAllocator::Allocate(count * sizeof(T)));
    }
    void deallocate(T* block, std::size_t count) noexcept {
        ComponentAllocator::Release(block, count * sizeof(T));
    }

    template <typename U>
    bool operator==(const PooledAllocator<U>& /*other*/) const {
        return true;  // one pool serves every list
    }
};

}  // namespace horde
