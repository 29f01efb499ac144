#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace horde {

/// Where components live: blocks of a few size classes carved from large slabs, so components of one
/// type made one after another sit next to each other in memory and the frame's update dispatch walks
/// them without a cache miss each. Freed blocks are reused by the next component of their class;
/// slabs are kept for the life of the process. Built with AddressSanitizer, free blocks are poisoned.
/// Game objects, their lists of components and the frames of timed sequences come from here too.
/// Main thread only, as everything that makes objects, components and sequences.
class ComponentAllocator {
public:
    static void* Allocate(std::size_t size);
    static void Release(void* block, std::size_t size) noexcept;

private:
    static constexpr std::size_t granularity = 32;
    static constexpr std::size_t largestPooled = 1024;
    static constexpr std::size_t slabBytes = 64 * 1024;

    struct FreeBlock {
        FreeBlock* next;
    };

    static ComponentAllocator& Instance();
    static std::size_t ClassOf(std::size_t size) { return (size + granularity - 1) / granularity - 1; }
    static std::size_t BytesOf(std::size_t sizeClass) { return (sizeClass + 1) * granularity; }
    void Refill(std::size_t sizeClass);

    std::array<FreeBlock*, largestPooled / granularity> freeLists{};
    std::vector<std::unique_ptr<std::byte[]>> slabs;
};

}  // namespace horde
