#pragma once

#include <cstdint>
#include <vector>

namespace horde {

/// Wake-ups ordered by due time, then by insertion: a calendar queue. Entries fall into buckets of
/// 1/128 s over a ring that spans 32 s, so pushing is O(1) and a frame touches only the buckets that
/// time crossed; entries due further ahead wait in a heap until the ring reaches them.
class WakeQueue {
public:
    struct Entry {
        double at;
        std::uint64_t order;
        std::uint64_t notBeforeFrame;  ///< never taken on an earlier frame (Wait(0) resumes on a later one)
        std::uint32_t slot;
        std::uint32_t generation;
    };

    WakeQueue();

    void Push(double at, std::uint64_t notBeforeFrame, std::uint32_t slot, std::uint32_t generation);
    /// Moves every entry due by `now` and allowed on `frame` into `due`, in due order.
    void TakeDue(double now, std::uint64_t frame, std::vector<Entry>& due);
    std::size_t Size() const { return size; }

private:
    static constexpr double bucketWidth = 1.0 / 128.0;
    static constexpr std::int64_t bucketCount = 4096;

    static std::int64_t BucketOf(double at);
    std::vector<Entry>& Bucket(std::int64_t bucket);
    void Place(const Entry& entry);
    void MigrateOverflow(std::int64_t horizon);
    void TakeFromBucket(std::vector<Entry>& bucket, double now, std::uint64_t frame, std::vector<Entry>& due,
                        std::vector<Entry>* blocked);

    std::vector<std::vector<Entry>> buckets;
    std::vector<Entry> overflow;  // a min-heap on (at, order)
    std::vector<Entry> blockedScratch;
    std::int64_t firstBucket = 0;  ///< the earliest bucket that may still hold entries
    std::uint64_t nextOrder = 0;
    std::size_t size = 0;
};

}  // namespace horde
