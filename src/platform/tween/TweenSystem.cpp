/*
 * Runs tweens out of a pool of records. The factory methods read the transform's current value and
 * pass it to Start, which takes a slot and returns a handle made of slot and generation. Update
 * then moves live records forward through Advance, which counts loops and writes the value through
 * Apply. Endings go through Free, which links the slot into a free list and raises its generation,
 * so that old handles miss in Find.
 */
#include "platform/tween/TweenSystem.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "platform/tween/Easing.h"

namespace horde {

namespace {

// Fills the rotation ends of position and scale tweens, where Apply does not read them.
const glm::quat identity(1.0f, 0.0f, 0.0f, 0.0f);

bool IsPlayableDuration(float duration) {
    // NaN and infinity fail as well, which keeps the divisions by duration in Advance meaningful.
    return std::isfinite(duration) && duration > 0.0f;
}

/// `rotation` turned `count` times more by `delta`.
glm::quat TurnedBy(glm::quat rotation, glm::quat delta, int count) {
    if (count == 1) {
        return glm::normalize(delta * rotation);
    }
    // Several loops scale the angle instead of multiplying repeatedly: a 90 degree delta with
    // count 3 becomes one turn of 270 degrees.
    const float angle = glm::angle(delta);
    // A turn this small gives no dependable axis to rebuild the rotation from.
    if (angle < 1e-6f) {
        return rotation;
    }
    return glm::normalize(glm::angleAxis(angle * static_cast<float>(count), glm::axis(delta)) * rotation);
}

}  // namespace

TweenSystem& TweenSystem::In(World& world) {
    return world.GetSystem<TweenSystem>();
}

Tween TweenSystem::LocalMove(Transform& target, glm::vec3 end, float duration) {
    return Start(target, TweenProperty::LocalPosition, target.GetLocalPosition(), end, identity, identity,
                 duration);
}

Tween TweenSystem::LocalRotate(Transform& target, glm::vec3 endEulerDegrees, float duration) {
    const glm::quat from = target.GetLocalRotation();
    glm::quat to = Transform::QuatFromEuler(endEulerDegrees);
    // q and -q are the same rotation; the one nearer the start is the shorter way round.
    if (glm::dot(from, to) < 0.0f) {
        to = -to;
    }
    return Start(target, TweenProperty::LocalRotation, glm::vec3(0.0f), glm::vec3(0.0f), from, to, duration);
}

Tween TweenSystem::Scale(Transform& target, glm::vec3 end, float duration) {
    return Start(target, TweenProperty::LocalScale, target.GetLocalScale(), end, identity, identity,
                 duration);
}

Tween TweenSystem::Start(Transform& target, TweenProperty property, glm::vec3 from, glm::vec3 to,
                         glm::quat fromRotation, glm::quat toRotation, float duration) {
    std::uint32_t slot = firstFree;
    if (slot == noFreeSlot) {
        slot = static_cast<std::uint32_t>(records.size());
        records.emplace_back();
    } else {
        // The list head has to move on before the record is reset below, because the reset wipes
        // nextFree.
        firstFree = records[slot].nextFree;
    }
    Record& record = records[slot];
    // The generation must survive the reset; starting again at 1 could let a handle to an earlier
    // tween in this slot match the new one.
    const std::uint32_t generation = record.generation;
    record = Record{};
    record.generation = generation;
    record.target = Ref<Transform>(target);
    record.property = property;
    record.from = from;
    record.to = to;
    record.fromRotation = fromRotation;
    record.toRotation = toRotation;
    record.duration = duration;
    record.ease = defaultEase;
    record.alive = true;
    highWater = std::max(highWater, slot + 1);
    ++playing;

    const TweenId id{slot, generation};
    // The slot is freed before the caller gets the Tween, so chained SetLoops and SetEase calls
    // find nothing and have no effect.
    if (!IsPlayableDuration(duration)) {
        Apply(record, target, 1.0f);
        Free(slot);
    }
    return Tween(*this, id);
}

void TweenSystem::SetLoops(TweenId id, int loops, TweenLoop kind) {
    if (Record* record = Find(id)) {
        record->loops = loops == -1 ? -1 : std::max(loops, 1);
        record->loopKind = kind;
    }
}

void TweenSystem::SetEase(TweenId id, TweenEase ease) {
    if (Record* record = Find(id)) {
        record->ease = ease;
    }
}

void TweenSystem::Kill(TweenId id) {
    if (Find(id) != nullptr) {
        Free(id.slot);
    }
}

bool TweenSystem::IsPlaying(TweenId id) const {
    return Find(id) != nullptr;
}

void TweenSystem::Reserve(std::size_t count) {
    records.reserve(count);
}

TweenSystem::Record* TweenSystem::Find(TweenId id) {
    if (id.slot >= records.size()) {
        return nullptr;
    }
    Record& record = records[id.slot];
    // A freed slot fails on alive, a reused one on its generation.
    return record.alive && record.generation == id.generation ? &record : nullptr;
}

const TweenSystem::Record* TweenSystem::Find(TweenId id) const {
    return const_cast<TweenSystem*>(this)->Find(id);
}

void TweenSystem::Update() {
    const float dt = Time::Current().deltaTime;
    // Free only relinks a slot and leaves the vector in place, so tweens can end during the loop.
    // highWater does not fall when they do, hence the alive test.
    for (std::uint32_t slot = 0; slot < highWater; ++slot) {
        Record& record = records[slot];
        if (!record.alive) {
            continue;
        }
        Transform* target = record.target.Get();
        if (target == nullptr || !Advance(record, *target, dt)) {
            Free(slot);
        }
    }
}

bool TweenSystem::Advance(Record& record, Transform& target, float dt) {
    record.elapsed += dt;
    if (record.elapsed >= record.duration) {
        // Counts whole loops passed in this step, so a long frame loses no time: duration 0.5 and
        // elapsed 1.25 give 2 loops crossed, with 0.25 seconds left for the new one.
        const int crossed = static_cast<int>(record.elapsed / record.duration);
        const bool endless = record.loops == -1;
        if (!endless && record.loopIndex + crossed >= record.loops) {
            // The closing value belongs to the last loop, however far time ran past it. With 3
            // loops, loopIndex 1 and crossed 4, the incremental ends move on by 1 loop, not 4.
            const int lastLoop = record.loops - 1;
            if (record.loopKind == TweenLoop::Incremental) {
                Increment(record, lastLoop - record.loopIndex);
            }
            record.loopIndex = lastLoop;
            Apply(record, target, 1.0f);
            return false;
        }
        if (record.loopKind == TweenLoop::Incremental) {
            Increment(record, crossed);
        }
        // Only the parity of the loop matters once it is endless; keep the count from overflowing.
        record.loopIndex = endless ? (record.loopIndex + crossed) % 2 : record.loopIndex + crossed;
        record.elapsed -= static_cast<float>(crossed) * record.duration;
    }
    Apply(record, target, record.elapsed / record.duration);
    return true;
}

void TweenSystem::Increment(Record& record, int count) {
    if (count <= 0) {
        return;
    }
    if (record.property == TweenProperty::LocalRotation) {
        // The delta multiplies from the left, as it does in TurnedBy, and is taken before either
        // end moves because both must turn by the same amount.
        const glm::quat delta = record.toRotation * glm::inverse(record.fromRotation);
        record.fromRotation = TurnedBy(record.fromRotation, delta, count);
        record.toRotation = TurnedBy(record.toRotation, delta, count);
        return;
    }
    // For example, from 2, to 5 and count 2 give a change of 6, so the ends become 8 and 11.
    const glm::vec3 change = (record.to - record.from) * static_cast<float>(count);
    record.from += change;
    record.to += change;
}

void TweenSystem::Apply(const Record& record, Transform& target, float fraction) {
    // Odd yoyo loops read the curve backwards, easing included: fraction 0.25 is looked up at
    // 0.75. A yoyo of two loops therefore ends on its start value.
    const bool reversed = record.loopKind == TweenLoop::Yoyo && record.loopIndex % 2 == 1;
    const float progress = Easing::Apply(record.ease, reversed ? 1.0f - fraction : fraction);
    switch (record.property) {
        case TweenProperty::LocalPosition:
            target.SetLocalPosition(record.from + (record.to - record.from) * progress);
            break;
        case TweenProperty::LocalRotation:
            target.SetLocalRotation(glm::slerp(record.fromRotation, record.toRotation, progress));
            break;
        case TweenProperty::LocalScale:
            target.SetLocalScale(record.from + (record.to - record.from) * progress);
            break;
    }
}

void TweenSystem::Free(std::uint32_t slot) {
    Record& record = records[slot];
    record.alive = false;
    record.target.Reset();
    ++record.generation;
    record.nextFree = firstFree;
    firstFree = slot;
    --playing;
}

}  // namespace horde
