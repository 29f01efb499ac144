#include "engine/core/ComponentAllocator.h"

#include <new>

namespace horde {

ComponentAllocator& ComponentAllocator::Instance() {
    // Never destroyed: components of static worlds may be freed after any static destructor has run.
    static ComponentAllocator* instance = new ComponentAllocator();
    return *instance;
}

void* ComponentAllocator::Allocate(std::size_t size) {
    if (size == 0 || size > largestPooled) {
        return ::operator new(size);
    }
    ComponentAllocator& allocator = Instance();
    const std::size_t sizeClass = ClassOf(size);
    if (allocator.freeLists[sizeClass] == nullptr) {
        allocator.Refill(sizeClass);
    }
    FreeBlock* block = allocator.freeLists[sizeClass];
    allocator.freeLists[sizeClass] = block->next;
    return block;
}

void ComponentAllocator::Release(void* block, std::size_t size) noexcept {
    if (block == nullptr) {
        return;
    }
    if (size == 0 || size > largestPooled) {
        ::operator delete(block);
        return;
    }
    ComponentAllocator& allocator = Instance();
    const std::size_t sizeClass = ClassOf(size);
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = allocator.freeLists[sizeClass];
    allocator.freeLists[sizeClass] = freed;
}

void ComponentAllocator::Refill(std::size_t sizeClass) {
    const std::size_t blockBytes = (sizeClass + 1) * granularity;
    const std::size_t count = slabBytes / blockBytes;
    slabs.emplace_back(
        new std::byte[count * blockBytes]);  // left uninitialised: each block is constructed in place
    std::byte* slab = slabs.back().get();
    // Thread the blocks in address order, so consecutive allocations are consecutive in memory.
    FreeBlock* next = freeLists[sizeClass];
    for (std::size_t i = count; i-- > 0;) {
        auto* block = reinterpret_cast<FreeBlock*>(slab + i * blockBytes);
        block->next = next;
        next = block;
    }
    freeLists[sizeClass] = next;
}

}  // namespace horde
