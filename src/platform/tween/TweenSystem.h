#pragma once

#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/WorldSystem.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenTypes.h"

namespace horde {

class World;

/// The tween kit of a world (`TweenSystem::In(world)`): tweens of a transform's local position,
/// rotation or scale from its value when the tween is made to an end value over a duration, with a
/// loop count (-1: endless), a loop kind and an easing curve.
///
/// Tweens advance in the frame's system update by the frame's scaled time, so they hold still while
/// the time scale is 0. A tween ends after its last loop, holding the value that loop ended on; it
/// ends at once, changing nothing more, when its object is destroyed. Tweens keep running while their
/// object is inactive. Several tweens may animate one transform at once; on a property they share, the
/// one updated last in the frame wins (the same one in every run).
///
/// Rotation tweens turn the shortest way from the start rotation to the end Euler angles (at most
/// 180 degrees in one loop). A duration that is not positive, or not a number, sets the end value at
/// once and ends the tween: endless loops of no length cannot be played.
///
/// Tweens live in a pool of slots reused as tweens end; a frame allocates nothing.
class TweenSystem final : public WorldSystem {
public:
    /// The easing of new tweens unless the system's `defaultEase` is changed: slow towards the end,
    /// the usual feel of props that settle into place.
    static constexpr TweenEase standardEase = TweenEase::OutQuad;

    static TweenSystem& In(World& world);

    Tween LocalMove(Transform& target, glm::vec3 end, float duration);
    Tween LocalRotate(Transform& target, glm::vec3 endEulerDegrees, float duration);
    Tween Scale(Transform& target, glm::vec3 end, float duration);

    /// `loops` loops of `kind`; -1 repeats without end, and counts below 1 play once.
    void SetLoops(TweenId id, int loops, TweenLoop kind);
    void SetEase(TweenId id, TweenEase ease);
    /// Ends the tween where it is now; nothing for a finished one.
    void Kill(TweenId id);
    bool IsPlaying(TweenId id) const;
    int PlayingCount() const { return playing; }
    /// Makes room for `count` tweens playing at once, so that starting them allocates nothing.
    void Reserve(std::size_t count);

    void Update() override;

    /// The easing a new tween starts with; a setting of the kit.
    TweenEase defaultEase = standardEase;

private:
    struct Record {
        Ref<Transform> target;
        // Position and scale tweens run from `from` to `to`; rotations from `fromRotation` to
        // `toRotation`. Incremental loops move both ends on by the loop's change.
        glm::vec3 from{0.0f};
        glm::vec3 to{0.0f};
        glm::quat fromRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::quat toRotation{1.0f, 0.0f, 0.0f, 0.0f};
        float duration = 0.0f;
        float elapsed = 0.0f;  ///< scaled seconds into the current loop
        int loops = 1;
        int loopIndex = 0;
        std::uint32_t generation = 1;
        std::uint32_t nextFree = 0;
        TweenProperty property = TweenProperty::LocalPosition;
        TweenLoop loopKind = TweenLoop::Restart;
        TweenEase ease = TweenEase::OutQuad;
        bool alive = false;
    };

    Tween Start(Transform& target, TweenProperty property, glm::vec3 from, glm::vec3 to,
                glm::quat fromRotation, glm::quat toRotation, float duration);
    Record* Find(TweenId id);
    const Record* Find(TweenId id) const;
    /// Advances one tween by `dt`; false once it has ended.
    bool Advance(Record& record, Transform& target, float dt);
    /// Moves both ends of an incremental tween on by `count` loops' change.
    static void Increment(Record& record, int count);
    static void Apply(const Record& record, Transform& target, float fraction);
    void Free(std::uint32_t slot);

    static constexpr std::uint32_t noFreeSlot = UINT32_MAX;
    std::vector<Record> records;
    std::uint32_t firstFree = noFreeSlot;
    /// One past the highest slot in use; the frame visits no further.
    std::uint32_t highWater = 0;
    int playing = 0;
};

}  // namespace horde
