/*
 * Checks that WakeQueue hands out each entry once, ordered by due time, and not before both its
 * time and its earliest frame have come. The table cases push every entry up front and then call
 * TakeDue with a rising clock and frame number. The last test isolates the frame limit.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/sequence/WakeQueue.h"

namespace horde::test {
namespace {

// One TakeDue call: the clock it is given and the slots it must deliver, in order. The times
// within a case must not go backwards.
struct Frame {
    double now;
    std::vector<std::uint32_t> expectedSlots;
};

struct WakeCase {
    const char* name;
    std::vector<double> dueTimes;  // slot i is due at dueTimes[i]
    std::vector<Frame> frames;
};

class WakeQueueOrder : public ::testing::TestWithParam<WakeCase> {};

TEST_P(WakeQueueOrder, TakesEachEntryOnceOnTheFirstFrameItIsDue) {
    const WakeCase& c = GetParam();
    WakeQueue queue;
    for (std::uint32_t slot = 0; slot < c.dueTimes.size(); ++slot) {
        // The earliest frame is 1, which is also the first frame taken, so in these cases only the
        // due time holds an entry back.
        queue.Push(c.dueTimes[slot], 1, slot, 1);
    }
    std::uint64_t frame = 1;
    for (const Frame& f : c.frames) {
        // Fresh for each frame, so the comparison covers only what this call delivered.
        std::vector<WakeQueue::Entry> due;
        queue.TakeDue(f.now, frame++, due);
        std::vector<std::uint32_t> slots;
        for (const auto& entry : due) {
            slots.push_back(entry.slot);
        }
        EXPECT_EQ(slots, f.expectedSlots) << c.name << " at " << f.now;
    }
}

// An entry due exactly at now is taken, as 40.0 at 40.0 shows, and equal due times keep push
// order: 0.004, 0.002, 0.002 come out as slots 1, 2, 0. Tests are named by index because the
// descriptions contain spaces and punctuation that GoogleTest names do not allow.
INSTANTIATE_TEST_SUITE_P(
    Cases, WakeQueueOrder,
    ::testing::Values(WakeCase{"same bucket, due order then insertion order",
                               {0.004, 0.002, 0.002},
                               {{0.001, {}}, {0.005, {1, 2, 0}}}},
                      WakeCase{"across buckets in one frame", {0.5, 0.1, 0.3}, {{1.0, {1, 2, 0}}}},
                      WakeCase{"beyond the ring's span waits in overflow",
                               {100.0, 40.0, 1.0},
                               {{1.0, {2}}, {39.9, {}}, {40.0, {1}}, {99.0, {}}, {100.0, {0}}}},
                      WakeCase{"a jump far past the ring takes everything due",
                               {5.0, 31.9, 33.0, 500.0},
                               {{400.0, {0, 1, 2}}, {600.0, {3}}}},
                      WakeCase{"already past when pushed", {0.0, -1.0}, {{0.0, {1, 0}}}}),
    [](const auto& param) { return "Case" + std::to_string(param.index); });

TEST(WakeQueue, EntriesBlockedUntilALaterFrameSurviveTheirBucketBeingPassed) {
    WakeQueue queue;
    queue.Push(0.0, 5, 7, 1);  // due at once, but not before frame 5
    std::vector<WakeQueue::Entry> due;
    for (std::uint64_t frame = 1; frame < 5; ++frame) {
        queue.TakeDue(static_cast<double>(frame), frame, due);  // whole seconds: many buckets per frame
        EXPECT_TRUE(due.empty());
    }
    // Frame 5 is the first one allowed, so the entry comes out now although its time passed long
    // before, and the queue ends empty.
    queue.TakeDue(5.0, 5, due);
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].slot, 7u);
    EXPECT_EQ(queue.Size(), 0u);
}

}  // namespace
}  // namespace horde::test
