#include "engine/sequence/WakeQueue.h"

#include <algorithm>
#include <cmath>

namespace horde {

namespace {
// Frame times are summed in doubles; an entry due within a microsecond counts as due, so ten frames of
// 0.1 s complete a wait of 1 s despite rounding.
constexpr double dueTolerance = 1e-6;

// Function objects rather than functions, so the sorts and heaps inline the comparison.
struct EarlierThan {
    bool operator()(const WakeQueue::Entry& a, const WakeQueue::Entry& b) const {
        return a.at != b.at ? a.at < b.at : a.order < b.order;
    }
};
struct LaterThan {
    bool operator()(const WakeQueue::Entry& a, const WakeQueue::Entry& b) const {
        return EarlierThan{}(b, a);
    }
};
}  // namespace

WakeQueue::WakeQueue() : heads(static_cast<std::size_t>(bucketCount), none) {}

std::int64_t WakeQueue::BucketOf(double at) {
    return static_cast<std::int64_t>(std::floor(std::max(0.0, at) / bucketWidth));
}

std::uint32_t& WakeQueue::Head(std::int64_t bucket) {
    return heads[static_cast<std::size_t>(bucket % bucketCount)];
}

void WakeQueue::AddToBucket(std::int64_t bucket, const Entry& entry) {
    // Order within a bucket does not matter: what is taken out is sorted.
    std::uint32_t node = freeNodes;
    if (node == none) {
        node = static_cast<std::uint32_t>(nodes.size());
        nodes.push_back({entry, none});
    } else {
        freeNodes = nodes[node].next;
        nodes[node].entry = entry;
    }
    std::uint32_t& head = Head(bucket);
    nodes[node].next = head;
    head = node;
}

void WakeQueue::Push(double at, std::uint64_t notBeforeFrame, std::uint32_t slot, std::uint32_t generation) {
    ++size;
    Place({at, nextOrder++, notBeforeFrame, slot, generation});
}

void WakeQueue::Place(const Entry& entry) {
    const std::int64_t bucket = std::max(BucketOf(entry.at), firstBucket);
    if (bucket >= firstBucket + bucketCount) {
        overflow.push_back(entry);
        std::push_heap(overflow.begin(), overflow.end(), LaterThan{});
        return;
    }
    AddToBucket(bucket, entry);
}

void WakeQueue::MigrateOverflow(std::int64_t horizon) {
    while (!overflow.empty() && BucketOf(overflow.front().at) < horizon) {
        std::pop_heap(overflow.begin(), overflow.end(), LaterThan{});
        const Entry entry = overflow.back();
        overflow.pop_back();
        AddToBucket(std::max(BucketOf(entry.at), firstBucket), entry);
    }
}

void WakeQueue::TakeFromBucket(std::int64_t bucket, double now, std::uint64_t frame, std::vector<Entry>& due,
                               std::vector<Entry>* blocked) {
    std::uint32_t* link = &Head(bucket);
    while (*link != none) {
        const std::uint32_t node = *link;
        const Entry& entry = nodes[node].entry;
        const bool isDue = entry.at <= now + dueTolerance && entry.notBeforeFrame <= frame;
        if (!isDue && blocked == nullptr) {
            link = &nodes[node].next;
            continue;
        }
        (isDue ? due : *blocked).push_back(entry);
        *link = nodes[node].next;
        nodes[node].next = freeNodes;
        freeNodes = node;
    }
}

void WakeQueue::TakeDue(double now, std::uint64_t frame, std::vector<Entry>& due) {
    const std::size_t dueBefore = due.size();
    const std::int64_t lastBucket = std::max(BucketOf(now + dueTolerance), firstBucket);
    if (size == 0) {
        firstBucket = lastBucket;  // every bucket and the overflow are empty: most frames of most queues
        return;
    }
    // Buckets behind the current one are emptied (all of the ring after a jump of more than its span):
    // what they still hold waits for a later frame and moves to the current bucket.
    const std::int64_t behind = std::min(lastBucket - firstBucket, bucketCount);
    for (std::int64_t i = 0; i < behind; ++i) {
        TakeFromBucket(firstBucket + i, now, frame, due, &blockedScratch);
    }
    firstBucket = lastBucket;
    MigrateOverflow(firstBucket + bucketCount);
    for (const Entry& entry : blockedScratch) {
        AddToBucket(firstBucket, entry);
    }
    blockedScratch.clear();
    TakeFromBucket(firstBucket, now, frame, due, nullptr);
    size -= due.size() - dueBefore;
    std::sort(due.begin() + static_cast<std::ptrdiff_t>(dueBefore), due.end(), EarlierThan{});
}

}  // namespace horde
