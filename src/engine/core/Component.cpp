/*
 * Implements what a component does through its owner: switching on and off, timed sequences and
 * delayed calls by name. The work itself is done by the owner's world, its sequence scheduler and
 * its invoke queue, so a component without an owner refuses or ignores these requests. The
 * component keeps its own list of sequence handles, which StartSequence fills and prunes and
 * StopRunningSequences empties.
 */
#include "engine/core/Component.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeInfo.h"

namespace horde {

// Only the enabled flag is copied; owner, list positions and lifecycle flags keep their defaults,
// so the copy does not pass for one the world already knows.
Component::Component(const Component& other) : Object(other), enabled(other.enabled) {}

Component::~Component() {
    // The index differs from notInTypeList only while the world lists this component, so the owner
    // must still be alive here.
    if (typeListIndex != notInTypeList) {
        owner->GetWorld().OnComponentGone(*this);
    }
}

Transform& Component::transform() const {
    return owner->transform();
}

void Component::SetEnabled(bool value) {
    if (enabled == value) {
        return;
    }
    // Stored before the world is told, and also while detached or inactive, where no enabling or
    // disabling follows.
    enabled = value;
    if (owner == nullptr || !owner->IsActiveInHierarchy()) {
        return;
    }
    if (value) {
        owner->GetWorld().EnableComponent(*this);
    } else {
        owner->GetWorld().DisableComponent(*this);
    }
}

std::string_view Component::TypeName() const {
    return typeInfo ? std::string_view(typeInfo->Name()) : std::string_view("?");
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    if (owner == nullptr || !owner->IsActiveInHierarchy()) {
        Log::Error("{}: {} cannot start a sequence while its object is inactive",
                   owner ? owner->Path() : std::string("(detached)"), TypeName());
        return {};
    }
    SequenceScheduler& scheduler = owner->GetWorld().sequences;
    // Forget finished sequences now and then; pruning on every start would make many starts quadratic.
    if (sequences.size() >= sequencePruneThreshold) {
        std::erase_if(sequences, [&scheduler](SequenceHandle h) { return !scheduler.IsRunning(h); });
        // With 6 of 8 handles still running the next prune waits for 12; with 3 left it stays at
        // 8.
        sequencePruneThreshold = std::max<std::size_t>(8, 2 * sequences.size());
    }
    const SequenceHandle handle = scheduler.Start(std::move(sequence), this);
    // A sequence that finished within Start needs no handle kept.
    if (scheduler.IsRunning(handle)) {
        if (sequences.capacity() == 0) {
            sequences = scheduler.TakeHandleList();
        }
        sequences.push_back(handle);
    }
    return handle;
}

void Component::StopSequence(SequenceHandle handle) {
    if (owner == nullptr || std::find(sequences.begin(), sequences.end(), handle) == sequences.end()) {
        return;  // not ours, already over, or empty
    }
    owner->GetWorld().sequences.Stop(handle);
}

// Needs an owner, which StopAllSequences checks before calling.
void Component::StopRunningSequences() {
    SequenceScheduler& scheduler = owner->GetWorld().sequences;
    // Stopping can run destructors that start other sequences: work on the list taken out, then hand it
    // back for the next component that starts one.
    std::vector<SequenceHandle> running;
    running.swap(sequences);
    for (SequenceHandle handle : running) {
        scheduler.Stop(handle);
    }
    scheduler.GiveBackHandleList(std::move(running));
}

bool Component::IsSequenceRunning(SequenceHandle handle) const {
    return owner != nullptr && owner->GetWorld().sequences.IsRunning(handle);
}

void Component::Invoke(std::string_view operation, float delay) {
    // A rate of 0 stands for a single call, so both forms share the checks below.
    InvokeRepeating(operation, delay, 0.0f);
}

void Component::InvokeRepeating(std::string_view operation, float delay, float rate) {
    // A type that was never registered has no type info, so every name counts as unknown. Each
    // failed check logs and schedules nothing.
    const OperationInfo* op = typeInfo ? typeInfo->FindOperation(operation) : nullptr;
    const std::string where = owner ? owner->Path() : std::string("(detached)");
    if (op == nullptr) {
        Log::Error("{}: {} has no operation named \"{}\" to invoke", where, TypeName(), operation);
        return;
    }
    if (op->argumentKind != ArgumentKind::None) {
        Log::Error("{}: {}.{} takes an argument and cannot be invoked by name", where, TypeName(), operation);
        return;
    }
    if (owner == nullptr || !owner->IsActiveInHierarchy()) {
        Log::Error("{}: {}.{} cannot be invoked while its object is inactive", where, TypeName(), operation);
        return;
    }
    owner->GetWorld().invokes.Schedule(*this, *op, delay, rate);
}

void Component::CancelInvoke(std::string_view operation) {
    if (owner != nullptr) {
        owner->GetWorld().invokes.Cancel(*this, operation);
    }
}

void Component::CancelInvoke() {
    if (owner != nullptr) {
        owner->GetWorld().invokes.CancelAll(*this);
    }
}

bool Component::IsInvoking(std::string_view operation) const {
    return owner != nullptr && owner->GetWorld().invokes.IsPending(*this, operation);
}

std::unique_ptr<Component> Component::Clone() const {
    // The stored function knows the concrete class, so copying through a base reference does not
    // slice off derived fields.
    return cloneFunction ? cloneFunction(*this) : nullptr;
}

}  // namespace horde
