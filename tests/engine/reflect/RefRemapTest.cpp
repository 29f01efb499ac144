#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/reflect/RefRemap.h"

namespace horde::test {
namespace {

Handle H(std::uint32_t slot, std::uint32_t generation) {
    Handle handle;
    handle.slot = slot;
    handle.generation = generation;
    return handle;
}

struct RemapCase {
    const char* name;
    /// (original slot, original generation) -> copy slot, in the order they are added.
    std::vector<std::pair<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t>> added;
};

// The orders a copy may add handles in: rising (a fresh tree), falling and mixed (slots reused after
// objects were destroyed), the same slot at two generations, and a handle added twice (the last wins).
const RemapCase remapCases[] = {
    {"rising", {{{1, 1}, 10}, {{2, 1}, 11}, {{3, 1}, 12}}},
    {"falling", {{{9, 1}, 10}, {{5, 1}, 11}, {{2, 1}, 12}, {{1, 1}, 13}}},
    {"mixed", {{{4, 2}, 10}, {{8, 1}, 11}, {{2, 7}, 12}, {{6, 1}, 13}, {{3, 1}, 14}, {{7, 3}, 15}}},
    {"generations", {{{5, 2}, 10}, {{5, 1}, 11}, {{5, 3}, 12}}},
    {"added twice", {{{3, 1}, 10}, {{1, 1}, 11}, {{3, 1}, 12}, {{1, 1}, 13}}},
    {"nothing", {}},
};

class RefRemapTest : public ::testing::TestWithParam<RemapCase> {};

TEST_P(RefRemapTest, GivesTheCopyOfEveryHandleAddedAndLeavesOthersAlone) {
    RefRemap remap;
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> reference;
    for (const auto& [original, copy] : GetParam().added) {
        remap.Add(H(original.first, original.second), H(copy, 1));
        reference[original] = copy;
    }
    for (std::uint32_t slot = 0; slot <= 10; ++slot) {
        for (std::uint32_t generation = 0; generation <= 8; ++generation) {
            const Handle result = remap.Apply(H(slot, generation));
            const auto found = reference.find({slot, generation});
            if (found == reference.end()) {
                EXPECT_EQ(result.slot, slot) << slot << "/" << generation << " is outside the copy";
                EXPECT_EQ(result.generation, generation);
            } else {
                EXPECT_EQ(result.slot, found->second) << slot << "/" << generation;
                EXPECT_EQ(result.generation, 1u);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Orders, RefRemapTest, ::testing::ValuesIn(remapCases), [](const auto& param) {
    std::string name = param.param.name;
    for (char& c : name) {
        c = c == ' ' ? '_' : c;
    }
    return name;
});

struct LargeRemapCase {
    const char* name;
    std::uint32_t count;
    std::uint32_t slotStep;  ///< slots of the originals are first + i * step, added in a shuffled order
    bool secondGeneration;   ///< one slot also added at another generation
};

// A whole scene copied at once: hundreds of handles in any order, the slots close together (laid out by
// slot), far apart (searched), or one slot at two generations (searched); every case answers alike.
const LargeRemapCase largeRemapCases[] = {
    {"close slots", 2000, 1, false},
    {"every third slot", 1000, 3, false},
    {"far apart", 500, 40, false},
    {"two generations of a slot", 800, 1, true},
};

class LargeRefRemapTest : public ::testing::TestWithParam<LargeRemapCase> {};

TEST_P(LargeRefRemapTest, GivesTheCopyOfEveryHandleAddedAndLeavesOthersAlone) {
    const LargeRemapCase& param = GetParam();
    constexpr std::uint32_t first = 5000;
    std::vector<std::pair<Handle, Handle>> added;
    for (std::uint32_t i = 0; i < param.count; ++i) {
        added.emplace_back(H(first + i * param.slotStep, 1 + i % 3), H(90000 + i, 1));
    }
    if (param.secondGeneration) {
        added.emplace_back(H(first, 7), H(80000, 1));
    }
    for (std::size_t i = added.size(); i > 1; --i) {  // a fixed shuffle
        std::swap(added[i - 1], added[(i * 7919) % i]);
    }
    RefRemap remap;
    std::map<std::pair<std::uint32_t, std::uint32_t>, Handle> reference;
    for (const auto& [original, copy] : added) {
        remap.Add(original, copy);
        reference[{original.slot, original.generation}] = copy;
    }
    const std::uint32_t last = first + param.count * param.slotStep;
    for (std::uint32_t slot = first - 3; slot <= last + 3; ++slot) {
        for (std::uint32_t generation = 0; generation <= 8; ++generation) {
            const Handle result = remap.Apply(H(slot, generation));
            const auto found = reference.find({slot, generation});
            const Handle expected = found == reference.end() ? H(slot, generation) : found->second;
            ASSERT_EQ(result, expected) << slot << "/" << generation;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, LargeRefRemapTest, ::testing::ValuesIn(largeRemapCases),
                         [](const auto& param) {
                             std::string name = param.param.name;
                             for (char& c : name) {
                                 c = c == ' ' ? '_' : c;
                             }
                             return name;
                         });

}  // namespace
}  // namespace horde::test
