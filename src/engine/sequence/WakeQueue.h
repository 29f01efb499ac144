#pragma once

#include <cstdint>
#include <vector>

namespace horde {

/// Wake-ups ordered by due time, then by insertion: a calendar queue. Entries fall into buckets of
/// 1/128 s over a ring that spans 32 s, so pushing is O(1) and a frame touches only the buckets that
/// time crossed; entries due further ahead wait in a heap until the ring reaches them. A bucket is a
/// list through one pool of nodes, so memory follows the most entries ever waiting at once, not how
/// many buckets were ever used: once warm, pushing allocates nothing.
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

    static constexpr std::uint32_t none = 0xffffffffu;

    struct Node {
        Entry entry;
        std::uint32_t next;
    };

    static std::int64_t BucketOf(double at);
    std::uint32_t& Head(std::int64_t bucket);
    void AddToBucket(std::int64_t bucket, const Entry& entry);
    void Place(const Entry& entry);
    void MigrateOverflow(std::int64_t horizon);
    /// Moves what is due from the bucket into `due`; the rest into `blocked`, or left in the bucket.
    void TakeFromBucket(std::int64_t bucket, double now, std::uint64_t frame, std::vector<Entry>& due,
                        std::vector<Entry>* blocked);

    std::vector<std::uint32_t> heads;  ///< per bucket of the ring, its first node or `none`
    std::vector<Node> nodes;
    std::uint32_t freeNodes = none;  ///< nodes not in any bucket, linked through `next`
    std::vector<Entry> overflow;     // a min-heap on (at, order)
    std::vector<Entry> blockedScratch;
    std::int64_t firstBucket = 0;  ///< the earliest bucket that may still hold entries
    std::uint64_t nextOrder = 0;
    std::size_t size = 0;
};

}  // namespace horde
