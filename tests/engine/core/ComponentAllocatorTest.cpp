/*
 * Observes how memory for components is handed out by comparing the addresses of live and
 * destroyed ones: same-type neighbours, reuse of freed blocks, and sizes too large for the pool.
 * Destroying a component frees its block when a frame is stepped, so a test steps the world before
 * it looks at what was freed. Component types of different sizes steer each test to the blocks it
 * is about.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace horde::test {
namespace {

struct Small : Component {
    std::array<std::uint8_t, 8> bytes{};
};

/// Of a size class no other component of this suite falls in, so its free list starts empty in this
/// process whatever tests ran before, and blocks come straight from a fresh slab.
struct Roomy : Component {
    // Subtracting the base's size makes the whole object about 1000 bytes, however large Component
    // is.
    std::array<std::uint8_t, 1000 - sizeof(Component)> bytes{};
};

struct Huge : Component {
    std::array<std::uint8_t, 4096> bytes{};  // beyond the pooled sizes
};

std::uintptr_t Address(const void* p) {
    return reinterpret_cast<std::uintptr_t>(p);
}

TEST(ComponentAllocator, ComponentsOfOneTypeMadeInARowAreNeighbours) {
    World world;
    GameObject& object = world.CreateObject("Host");
    Roomy& first = object.AddComponent<Roomy>();
    Roomy& second = object.AddComponent<Roomy>();
    // The subtraction is unsigned, so a second block at a lower address would wrap to a huge gap
    // and fail the upper bound.
    const std::uintptr_t gap = Address(&second) - Address(&first);
    EXPECT_GE(gap, sizeof(Roomy));
    EXPECT_LT(gap, 2 * sizeof(Roomy)) << "the second block follows the first";
}

TEST(ComponentAllocator, BlocksAreReusedAndNeverShared) {
    World world;
    std::set<std::uintptr_t> live;
    std::vector<Small*> made;
    GameObject& object = world.CreateObject("Host");
    for (int i = 0; i < 2000; ++i) {  // several slabs' worth
        Small& small = object.AddComponent<Small>();
        // The pattern wraps at 256, so block 300 holds 44, yet blocks made one after another still
        // differ.
        small.bytes.fill(static_cast<std::uint8_t>(i));
        EXPECT_TRUE(live.insert(Address(&small)).second) << "a live block was handed out twice";
        made.push_back(&small);
    }
    for (std::size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(made[i]->bytes[7], static_cast<std::uint8_t>(i)) << "a neighbour overwrote block " << i;
    }
    // Kept as a number, because the pointer must not be used once the component is gone.
    const std::uintptr_t freed = Address(made.back());
    world.Destroy(*made.back());
    // A step of zero length is enough to carry out the pending destruction.
    world.Step(0.0f);
    EXPECT_EQ(Address(&object.AddComponent<Small>()), freed) << "the freed block is the next one used";
}

TEST(ComponentAllocator, ComponentsBeyondThePooledSizesStillWork) {
    World world;
    GameObject& object = world.CreateObject("Host");
    Huge& huge = object.AddComponent<Huge>();
    huge.bytes.back() = 7;
    EXPECT_EQ(object.GetComponent<Huge>()->bytes.back(), 7);
    // Destroying the object takes the large component with it, so its release is exercised as well
    // as its creation.
    world.Destroy(object);
    world.Step(0.0f);
}

TEST(ComponentAllocator, AFreedBlockIsPoisonedUnderAddressSanitizer) {
#if defined(__SANITIZE_ADDRESS__)
    World world;
    GameObject& object = world.CreateObject("Host");
    Small& small = object.AddComponent<Small>();
    // Taken while the component lives; later the address is only asked about, never read through.
    const void* bytes = small.bytes.data();
    EXPECT_EQ(__asan_address_is_poisoned(bytes), 0);
    world.Destroy(small);
    world.Step(0.0f);
    EXPECT_NE(__asan_address_is_poisoned(bytes), 0) << "a use after destroy would go unreported";
    // The reused block must be unpoisoned on its way out, or a valid new component would be
    // reported on first use.
    EXPECT_EQ(__asan_address_is_poisoned(&object.AddComponent<Small>()), 0) << "a handed-out block is usable";
#else
    GTEST_SKIP() << "needs the AddressSanitizer build (scripts/test --sanitize)";
#endif
}

}  // namespace
}  // namespace horde::test
