/*
 * Runs coroutines from records kept in a reusable slot table. Start runs a sequence to its first
 * wait; its awaiters call Sleep or SleepOneFrame, which store a wake entry with slot and
 * generation, and ResumeDue later resumes the entries that are due. Awaited children get records
 * of their own, linked to their parent. Stopping does not search the queues: freeing a record
 * changes its generation, and stale entries are skipped when they come up.
 */
#include "engine/sequence/SequenceScheduler.h"

#include <algorithm>

#include "engine/core/ComponentFault.h"
#include "engine/log/Log.h"

namespace horde {

namespace {
constexpr std::size_t initialCapacity = 256;
}

SequenceScheduler::SequenceScheduler(const Time& worldTime) : time(worldTime) {
    nextFrame.reserve(initialCapacity);
    resumingNow.reserve(initialCapacity);
    records.reserve(initialCapacity);
    spareHandleLists.reserve(spareHandleListsKept);
}

std::vector<SequenceHandle> SequenceScheduler::TakeHandleList() {
    if (spareHandleLists.empty()) {
        std::vector<SequenceHandle> list;
        list.reserve(handleListRoom);
        return list;
    }
    std::vector<SequenceHandle> list = std::move(spareHandleLists.back());
    spareHandleLists.pop_back();
    return list;
}

void SequenceScheduler::GiveBackHandleList(std::vector<SequenceHandle> list) {
    // A list without storage is not worth keeping; clearing one that has it keeps the capacity for
    // the next user.
    if (list.capacity() > 0 && spareHandleLists.size() < spareHandleListsKept) {
        list.clear();
        spareHandleLists.push_back(std::move(list));
    }
}

SequenceScheduler::~SequenceScheduler() {
    StopAll();
}

SequenceHandle SequenceScheduler::Start(Sequence sequence, Component* owner) {
    Sequence::Handle handle = sequence.Release();
    if (!handle) {
        return {};
    }
    const std::uint32_t slot = AllocateRecord(handle, none);
    handle.promise().scheduler = this;
    handle.promise().slot = slot;
    records[slot].owner = owner;
    // Taken before the first run, because a sequence that ends without waiting frees its record;
    // the handle then holds the old generation and reads as finished.
    const SequenceHandle result{slot, records[slot].generation};
    Component* ended = nullptr;
    if (std::exception_ptr error = Resume(slot, ended)) {
        std::rethrow_exception(error);  // thrown inside the caller's own call: its boundary handles it
    }
    return result;
}

void SequenceScheduler::Stop(SequenceHandle handle) {
    if (!IsRunning(handle)) {
        return;
    }
    const std::uint32_t root = handle.slot;
    if (records[root].executing) {
        // A running frame cannot be destroyed, so the whole chain is flagged: the leaf then
        // refuses to sleep, and Resume destroys the root once control is back.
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
        // Children are skipped, since they end with their root.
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
    // Sequences that wait one frame while these resume belong to the next frame's list; so do those
    // that began waiting earlier in this frame (in OnStart, OnFixedUpdate or OnUpdate).
    resumingNow.swap(nextFrame);
    for (const Wake& wake : resumingNow) {
        // A one-frame wait begun in frame 10 carries 11: a call in frame 10 puts it back on the
        // list, and one in frame 11 resumes it.
        if (wake.notBeforeFrame > time.frameCount) {
            nextFrame.push_back(wake);
        } else if (IsCurrent(wake)) {
            ResumeAndReport(wake.slot);
        }
    }
    resumingNow.clear();
    ResumeQueue(scaledQueue, time.time);
    ResumeQueue(realQueue, time.unscaledTime);
}

void SequenceScheduler::ResumeQueue(WakeQueue& queue, double now) {
    queue.TakeDue(now, time.frameCount, resumingNow);
    // Sequences that wait again go into the queues or nextFrame, so this list does not grow while
    // it is walked.
    for (const Wake& wake : resumingNow) {
        if (IsCurrent(wake)) {
            ResumeAndReport(wake.slot);
        }
    }
    resumingNow.clear();
}

// A wake stored with generation 3 fails here once its slot was freed, as the record has moved on
// to 4, even if a new sequence now uses it.
bool SequenceScheduler::IsCurrent(const Wake& wake) const {
    const Record& record = records[wake.slot];
    return record.inUse && record.generation == wake.generation && !record.stopRequested;
}

void SequenceScheduler::Sleep(std::uint32_t slot, float seconds, bool realtime) {
    if (records[slot].stopRequested) {
        return;  // stopped while executing: it is destroyed as soon as control returns
    }
    const double now = realtime ? time.unscaledTime : time.time;
    WakeQueue& queue = realtime ? realQueue : scaledQueue;
    // A negative wait counts as zero, and even a zero wait names the next frame as its earliest.
    queue.Push(now + std::max(0.0f, seconds), time.frameCount + 1, slot, records[slot].generation);
}

void SequenceScheduler::SleepOneFrame(std::uint32_t slot) {
    if (records[slot].stopRequested) {
        return;
    }
    nextFrame.push_back({0.0, nextOrder++, time.frameCount + 1, slot, records[slot].generation});
}

std::uint32_t SequenceScheduler::AdoptChild(Sequence::Handle child, std::uint32_t parentSlot) {
    const std::uint32_t slot = AllocateRecord(child, parentSlot);
    records[parentSlot].child = slot;
    // A child first awaited after a stop inherits it, so it cannot queue a wake.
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
    // The generation is left alone, so handles to the slot's former user stay stale.
    Record& record = records[slot];
    record.handle = handle;
    record.owner = nullptr;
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
        // Zero is passed over at the wrap because it marks an empty SequenceHandle.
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

// Resumes the innermost coroutine, but the run may finish children and continue their parents, so
// the outcome is judged at the root. The owner is set only when the root is destroyed.
std::exception_ptr SequenceScheduler::Resume(std::uint32_t leaf, Component*& owner) {
    const std::uint32_t root = RootOf(leaf);
    records[root].executing = true;
    records[leaf].handle.resume();
    // The records may have moved while the sequence ran: index again.
    Record& record = records[root];
    record.executing = false;
    if (!record.handle.done() && !record.stopRequested) {
        return nullptr;
    }
    // Error and owner are copied first, as DestroyRoot releases the frame and the record they are
    // read from.
    std::exception_ptr error = record.handle.done() ? record.handle.promise().error : nullptr;
    owner = record.owner;
    DestroyRoot(root);
    return error;
}

void SequenceScheduler::ResumeAndReport(std::uint32_t leaf) {
    Component* owner = nullptr;
    const std::exception_ptr error = Resume(leaf, owner);
    if (!error) {
        return;
    }
    if (owner != nullptr) {
        ComponentFault::Report(*owner, "a timed sequence", {}, error);
    } else {
        Log::Error("a timed sequence without an owner threw: {}", ComponentFault::Describe(error));
    }
}

void SequenceScheduler::DestroyRoot(std::uint32_t root) {
    // Copied because FreeChain clears it. The records go first, so destructors run by the frame
    // already see the sequence as finished.
    Sequence::Handle handle = records[root].handle;
    FreeChain(root);
    handle.destroy();  // also destroys the frames of the children it awaits
}

}  // namespace horde
