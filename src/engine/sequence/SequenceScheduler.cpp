#include "engine/sequence/SequenceScheduler.h"

#include <algorithm>

namespace horde {

namespace {
// Frame durations are summed in doubles; a wait that is due within a microsecond counts as over, so
// ten frames of 0.1 s complete a wait of 1 s despite rounding.
constexpr double dueTolerance = 1e-6;
constexpr std::size_t initialCapacity = 256;
}  // namespace

SequenceScheduler::SequenceScheduler(const Time& worldTime) : time(worldTime) {
    for (auto* list : {&scaledHeap, &realHeap, &nextFrame, &resumingNow, &deferred}) {
        list->reserve(initialCapacity);
    }
}

SequenceScheduler::~SequenceScheduler() {
    StopAll();
}

SequenceHandle SequenceScheduler::Start(Sequence sequence) {
    Sequence::Handle handle = sequence.Release();
    if (!handle) {
        return {};
    }
    const std::uint32_t slot = AllocateRecord(handle, none);
    handle.promise().scheduler = this;
    handle.promise().slot = slot;
    const SequenceHandle result{slot, records[slot].generation};
    Resume(slot);
    return result;
}

void SequenceScheduler::Stop(SequenceHandle handle) {
    if (!IsRunning(handle)) {
        return;
    }
    const std::uint32_t root = handle.slot;
    if (records[root].executing) {
        for (std::uint32_t slot = root; slot != none; slot = records[slot].child) {
            records[slot].stopRequested = true;
        }
        return;
    }
    DestroyRoot(root);
}

void SequenceScheduler::StopAll() {
    for (std::uint32_t slot = 0; slot < records.size(); ++slot) {
        const Record& record = records[slot];
        if (record.inUse && record.parent == none) {
            Stop({slot, record.generation});
        }
    }
}

bool SequenceScheduler::IsRunning(SequenceHandle handle) const {
    if (handle.slot >= records.size()) {
        return false;
    }
    const Record& record = records[handle.slot];
    return record.inUse && record.generation == handle.generation && record.parent == none &&
           !record.stopRequested;
}

void SequenceScheduler::ResumeDue() {
    // Sequences that wait one frame during this step belong to the next frame's list.
    resumingNow.swap(nextFrame);
    for (const Wake& wake : resumingNow) {
        if (IsCurrent(wake)) {
            Resume(wake.slot);
        }
    }
    resumingNow.clear();
    ResumeHeap(scaledHeap, time.time);
    ResumeHeap(realHeap, time.unscaledTime);
}

void SequenceScheduler::ResumeHeap(std::vector<Wake>& heap, double now) {
    while (!heap.empty() && heap.front().at <= now + dueTolerance) {
        std::pop_heap(heap.begin(), heap.end(), LaterFirst{});
        const Wake wake = heap.back();
        heap.pop_back();
        if (!IsCurrent(wake)) {
            continue;
        }
        if (wake.notBeforeFrame > time.frameCount) {
            deferred.push_back(wake);  // Wait(0) and waits started this frame resume on a later one
            continue;
        }
        Resume(wake.slot);
    }
    for (const Wake& wake : deferred) {
        heap.push_back(wake);
        std::push_heap(heap.begin(), heap.end(), LaterFirst{});
    }
    deferred.clear();
}

bool SequenceScheduler::IsCurrent(const Wake& wake) const {
    const Record& record = records[wake.slot];
    return record.inUse && record.generation == wake.generation && !record.stopRequested;
}

void SequenceScheduler::Sleep(std::uint32_t slot, float seconds, bool realtime) {
    if (records[slot].stopRequested) {
        return;  // stopped while executing: it is destroyed as soon as control returns
    }
    const double now = realtime ? time.unscaledTime : time.time;
    Schedule(realtime ? realHeap : scaledHeap, now + std::max(0.0f, seconds), slot);
}

void SequenceScheduler::SleepOneFrame(std::uint32_t slot) {
    if (records[slot].stopRequested) {
        return;
    }
    nextFrame.push_back({0.0, nextOrder++, time.frameCount + 1, slot, records[slot].generation});
}

void SequenceScheduler::Schedule(std::vector<Wake>& heap, double at, std::uint32_t slot) {
    heap.push_back({at, nextOrder++, time.frameCount + 1, slot, records[slot].generation});
    std::push_heap(heap.begin(), heap.end(), LaterFirst{});
}

std::uint32_t SequenceScheduler::AdoptChild(Sequence::Handle child, std::uint32_t parentSlot) {
    const std::uint32_t slot = AllocateRecord(child, parentSlot);
    records[parentSlot].child = slot;
    records[slot].stopRequested = records[parentSlot].stopRequested;
    return slot;
}

void SequenceScheduler::FinishChild(std::uint32_t slot) {
    const std::uint32_t parent = records[slot].parent;
    records[parent].child = none;
    records[slot].parent = none;
    FreeChain(slot);
}

std::uint32_t SequenceScheduler::AllocateRecord(Sequence::Handle handle, std::uint32_t parent) {
    std::uint32_t slot = firstFree;
    if (slot == none) {
        records.emplace_back();
        slot = static_cast<std::uint32_t>(records.size() - 1);
    } else {
        firstFree = records[slot].nextFree;
    }
    Record& record = records[slot];
    record.handle = handle;
    record.parent = parent;
    record.child = none;
    record.inUse = true;
    record.executing = false;
    record.stopRequested = false;
    if (parent == none) {
        ++runningCount;
    }
    return slot;
}

void SequenceScheduler::FreeChain(std::uint32_t root) {
    if (records[root].parent == none) {
        --runningCount;
    }
    for (std::uint32_t slot = root; slot != none;) {
        Record& record = records[slot];
        const std::uint32_t next = record.child;
        record.inUse = false;
        record.handle = {};
        record.child = none;
        record.parent = none;
        record.generation = record.generation == UINT32_MAX ? 1 : record.generation + 1;
        record.nextFree = firstFree;
        firstFree = slot;
        slot = next;
    }
}

std::uint32_t SequenceScheduler::RootOf(std::uint32_t slot) const {
    while (records[slot].parent != none) {
        slot = records[slot].parent;
    }
    return slot;
}

void SequenceScheduler::Resume(std::uint32_t leaf) {
    const std::uint32_t root = RootOf(leaf);
    records[root].executing = true;
    records[leaf].handle.resume();
    // The records may have moved while the sequence ran: index again.
    records[root].executing = false;
    if (records[root].handle.done() || records[root].stopRequested) {
        DestroyRoot(root);
    }
}

void SequenceScheduler::DestroyRoot(std::uint32_t root) {
    Sequence::Handle handle = records[root].handle;
    FreeChain(root);
    handle.destroy();  // also destroys the frames of the children it awaits
}

}  // namespace horde
