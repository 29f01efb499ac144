#pragma once

#include <cstdint>
#include <exception>
#include <vector>

#include "engine/core/Time.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"
#include "engine/sequence/WakeQueue.h"

namespace horde {

class Component;

/// Runs the world's timed sequences. Sleeping sequences wait in time-ordered queues (one per clock)
/// and cost nothing per frame until they are due; a stopped sequence never resumes.
///
/// A sequence is a root (started by a component) or a child (awaited by another sequence). A root's
/// coroutine frame owns its children's frames, so stopping a root ends the whole chain. A stop that
/// arrives while the chain is executing takes effect when it next suspends.
class SequenceScheduler {
public:
    explicit SequenceScheduler(const Time& time);
    ~SequenceScheduler();
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    /// Runs `sequence` at once up to its first wait and returns its handle. An exception out of that
    /// first run reaches the caller; one out of a later resume is reported against `owner` (see
    /// ComponentFault), or logged when there is none.
    SequenceHandle Start(Sequence sequence, Component* owner = nullptr);
    void Stop(SequenceHandle handle);
    void StopAll();
    bool IsRunning(SequenceHandle handle) const;

    /// Resumes every sequence whose wait is over: one-frame waits first, then scaled, then real time.
    void ResumeDue();

    std::size_t RunningCount() const { return runningCount; }

    /// An empty list for a component's sequence handles, with room: one given back by a component that
    /// stopped all its sequences (deactivated or destroyed), so a restarted level's components reuse
    /// the last one's lists and starting a sequence allocates nothing once warm.
    std::vector<SequenceHandle> TakeHandleList();
    void GiveBackHandleList(std::vector<SequenceHandle> list);

    // Called by the awaiters of a running sequence.
    void Sleep(std::uint32_t slot, float seconds, bool realtime);
    void SleepOneFrame(std::uint32_t slot);
    std::uint32_t AdoptChild(Sequence::Handle child, std::uint32_t parentSlot);
    void FinishChild(std::uint32_t slot);

private:
    static constexpr std::uint32_t none = UINT32_MAX;
    static constexpr std::size_t handleListRoom = 16;
    static constexpr std::size_t spareHandleListsKept = 256;

    struct Record {
        Sequence::Handle handle;
        Component* owner = nullptr;  ///< of a root; it stops its sequences before it is destroyed
        std::uint32_t generation = 1;
        std::uint32_t parent = none;
        std::uint32_t child = none;
        std::uint32_t nextFree = none;
        bool inUse = false;
        bool executing = false;
        bool stopRequested = false;
    };
    using Wake = WakeQueue::Entry;

    std::uint32_t AllocateRecord(Sequence::Handle handle, std::uint32_t parent);
    void FreeChain(std::uint32_t root);
    std::uint32_t RootOf(std::uint32_t slot) const;
    /// Runs the chain up to its next wait; the exception a root ended with, if any.
    std::exception_ptr Resume(std::uint32_t leaf, Component*& owner);
    void ResumeAndReport(std::uint32_t leaf);
    void DestroyRoot(std::uint32_t root);
    void ResumeQueue(WakeQueue& queue, double now);
    bool IsCurrent(const Wake& wake) const;

    const Time& time;
    std::vector<Record> records;
    std::uint32_t firstFree = none;
    std::size_t runningCount = 0;
    std::uint64_t nextOrder = 0;

    WakeQueue scaledQueue;
    WakeQueue realQueue;
    std::vector<Wake> nextFrame;
    std::vector<Wake> resumingNow;
    std::vector<std::vector<SequenceHandle>> spareHandleLists;
};

}  // namespace horde
