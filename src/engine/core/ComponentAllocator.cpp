#include "engine/core/ComponentAllocator.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define HORDE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HORDE_ASAN 1
#endif
#endif

#if defined(HORDE_ASAN)
#include <sanitizer/asan_interface.h>
#endif

namespace horde {

namespace {

// Under AddressSanitizer a free block is poisoned, so a component used after it was destroyed is
// reported (until its block is handed out again) instead of reading pooled memory that looks valid.
void Poison([[maybe_unused]] void* block, [[maybe_unused]] std::size_t bytes) {
#if defined(HORDE_ASAN)
    ASAN_POISON_MEMORY_REGION(block, bytes);
#endif
}

void Unpoison([[maybe_unused]] void* block, [[maybe_unused]] std::size_t bytes) {
#if defined(HORDE_ASAN)
    ASAN_UNPOISON_MEMORY_REGION(block, bytes);
#endif
}

}  // namespace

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
    Unpoison(block, BytesOf(sizeClass));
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
    Poison(freed, BytesOf(sizeClass));
}

void ComponentAllocator::Refill(std::size_t sizeClass) {
    const std::size_t blockBytes = BytesOf(sizeClass);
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
    Poison(slab, count * blockBytes);
    freeLists[sizeClass] = next;
}

}  // namespace horde
