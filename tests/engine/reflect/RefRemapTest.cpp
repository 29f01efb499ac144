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

}  // namespace
}  // namespace horde::test
