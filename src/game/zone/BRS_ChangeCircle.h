#pragma once

#include <array>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/zone/WorldCircle.h"

namespace horde {

class GameObject;
class LineRenderer;
class Reflector;

/// The staged play zone: a circle that waits the next time of its schedule, then shrinks by
/// `ZoneRadiusFactor` percent while its centre glides to a new random point inside the old circle,
/// then waits again. A stage starts once the whole seconds waited pass the schedule's entry (an entry
/// of 60 starts at 61 s); `ZoneTimes` repeats from its first entry after the last, and the zone never
/// stops shrinking. All timing is scaled frame time.
///
/// Designer notes: put it on the zone's object beside a LineRenderer (the drawn circle, in the
/// object's space), and tag the wall object "ZoneWall"; a wall modelled with radius 100 at scale 1
/// matches the circle, since its scale follows `XRadius` / 100. `ZoneTimes` needs at least one
/// entry. New centres are drawn within twice the radius of the zone's parent (the level), so keep the
/// level's ground that far around it.
class BRS_ChangeCircle final : public Component {
public:
    static void Reflect(Reflector& r);

    /// Marks "no centre chosen": a failed draw returns it and the next frame draws again.
    static constexpr glm::vec3 noCenter{0.0f, -100.0f, 0.0f};
    /// Candidates drawn for one centre before giving up for the frame.
    static constexpr int maxCenterDraws = 30000;

    /// Draws the first circle, finds the wall, starts the wait.
    void OnStart() override;
    /// Scales the wall, runs a stage or the wait, starts a due stage, updates the countdown.
    void OnUpdate() override;

    /// Lowers `canSpawn`: the loot of this stage start has been taken care of.
    void SpawnLootBox();
    /// A random point at the height of the zone's parent and within twice `currentRadius` of it that
    /// lies strictly within `currentRadius` of `currentCenter`; `noCenter` when none of
    /// `maxCenterDraws` candidates does. `newRadius` is not used.
    glm::vec3 NewCenterPoint(glm::vec3 currentCenter, float currentRadius, float newRadius);
    /// The circle's radii, each less `amount`.
    std::array<float, 2> ShrinkCircle(float amount) const;
    /// Moves to the next entry of `ZoneTimes`, after the last back to the first, and returns it (0
    /// without entries).
    int NextZoneTime();

    /// Whether the countdown to the next stage runs: waiting, within `countdownPrecall` seconds of it.
    bool IsCountingDown() const;

    // Segments to ZoneTimes, countdownPrecall and timeToShrink are set in the scene; the rest is the
    // zone's state.
    int Segments = 0;
    float XRadius = 0.0f;
    float YRadius = 0.0f;
    int ZoneRadiusFactor = 50;
    std::vector<int> ZoneTimes;
    bool Shrinking = false;
    int countdownPrecall = 10;
    int timeToShrink = 30;
    int count = 0;
    bool newCenterObtained = false;
    glm::vec3 centerPoint = noCenter;
    float distanceToMoveCenter = 0.0f;
    std::optional<WorldCircle> circle;
    Ref<LineRenderer> renderer;
    Ref<GameObject> ZoneWall;
    std::array<float, 2> radii{0.0f, 0.0f};
    float shrinkRadius = 0.0f;
    int zoneRadiusIndex = 0;  ///< kept with the zone's state; no step reads it
    int zoneTimesIndex = 0;
    float timePassed = 0.0f;
    bool canSpawn = false;

private:
    /// One frame of a stage: choose the centre, glide towards it, shrink, end the stage when done.
    void Shrink(float deltaTime);
    void StartStageIfDue(float deltaTime);
    void UpdateCountdown();
};

}  // namespace horde
