/*
 * Drives a circular zone through alternating waits and shrinking stages. OnUpdate either adds to
 * the wait clock timePassed or runs one step of Shrink, then checks the schedule and the
 * countdown. StartStageIfDue fixes the target radius and raises Shrinking; Shrink picks a centre,
 * moves and redraws the circle, and lowers Shrinking when the target is near. OnStart must run
 * before the first update because it creates the circle that Shrink draws.
 */
#include "game/zone/BRS_ChangeCircle.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/reflect/Reflector.h"
#include "engine/render/LineRenderer.h"
#include "game/zone/ZoneWalls.h"

namespace horde {

namespace {

/// A uniform point of the unit disc: the angle is drawn first, then the distance from the centre.
glm::vec2 RandomPointInUnitDisc() {
    const float angle = Random::Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    // The square root spreads the points evenly over the area; without it they would crowd the
    // centre. A quarter of the draws must fall within half the radius, and a value of 0.25 gives
    // exactly 0.5.
    const float distance = std::sqrt(Random::Value());
    return {std::cos(angle) * distance, std::sin(angle) * distance};
}

/// What one frame of `deltaTime` makes of `total` spread over a stage of `seconds`; a stage of no
/// length makes all of it at once.
float PerFrame(float deltaTime, float total, int seconds) {
    // The huge value for a stage of no length relies on the callers to cap it: Shrink limits the
    // glide to a fraction of 1 and the radius to its target.
    return seconds > 0 ? deltaTime * total / static_cast<float>(seconds) : std::numeric_limits<float>::max();
}

}  // namespace

void BRS_ChangeCircle::Reflect(Reflector& r) {
    r.Field("Segments", &BRS_ChangeCircle::Segments);
    r.Field("XRadius", &BRS_ChangeCircle::XRadius);
    r.Field("YRadius", &BRS_ChangeCircle::YRadius);
    r.Field("ZoneRadiusFactor", &BRS_ChangeCircle::ZoneRadiusFactor);
    r.Field("ZoneTimes", &BRS_ChangeCircle::ZoneTimes);
    r.Field("countdownPrecall", &BRS_ChangeCircle::countdownPrecall);
    r.Field("timeToShrink", &BRS_ChangeCircle::timeToShrink);
    r.Operation("SpawnLootBox", &BRS_ChangeCircle::SpawnLootBox);
}

void BRS_ChangeCircle::OnStart() {
    renderer = GetComponent<LineRenderer>();
    if (!renderer) {
        Log::Error("{}: BRS_ChangeCircle has no LineRenderer on its object; the zone is not drawn",
                   gameObject().Path());
    }
    radii = {XRadius, YRadius};
    circle.emplace(renderer, Segments, radii);
    ZoneWall = ZoneWalls::Find(gameObject(), "BRS_ChangeCircle");
    if (ZoneTimes.empty()) {
        Log::Error("{}: BRS_ChangeCircle has no ZoneTimes; the zone waits for good", gameObject().Path());
    }
    canSpawn = false;
    timePassed = gameObject().GetWorld().time.deltaTime;
}

void BRS_ChangeCircle::OnUpdate() {
    const float deltaTime = gameObject().GetWorld().time.deltaTime;
    // Runs before Shrink, so during a stage the wall takes the radius that the previous frame
    // left.
    ZoneWalls::Scale(ZoneWall, XRadius);
    if (Shrinking) {
        Shrink(deltaTime);
    } else {
        // The clock stands still during a stage, so an entry of ZoneTimes measures the wait from
        // the end of one stage to the start of the next.
        timePassed += deltaTime;
    }
    if (ZoneTimes.empty()) {
        return;
    }
    StartStageIfDue(deltaTime);
    UpdateCountdown();
}

void BRS_ChangeCircle::Shrink(float deltaTime) {
    // StartStageIfDue raises canSpawn, and the first shrinking frame lowers it here, so it stays
    // up for one update at most.
    canSpawn = false;
    Transform& zone = transform();
    if (!newCenterObtained) {
        // Drawn with the radius before this frame's step, so the new centre lies inside the circle
        // as last drawn.
        centerPoint = NewCenterPoint(zone.GetPosition(), XRadius, shrinkRadius);
        distanceToMoveCenter = glm::distance(zone.GetPosition(), centerPoint);
        newCenterObtained = centerPoint != noCenter;
    }
    // A failed draw leaves the zone where it is; gliding towards the marker would take the circle
    // underground. The next frame draws again.
    if (newCenterObtained) {
        // The fraction applies to the distance still left, so the glide slows as it nears the
        // centre. With 60 units to go at the start, 30 seconds and a frame of 0.02 s, each frame
        // covers 0.04 of the remainder. The cap at 1 keeps a long frame from overshooting.
        const float fraction = std::min(PerFrame(deltaTime, distanceToMoveCenter, timeToShrink), 1.0f);
        zone.SetPosition(zone.GetPosition() + (centerPoint - zone.GetPosition()) * fraction);
    }
    const float step = PerFrame(deltaTime, shrinkRadius, timeToShrink);
    // Both branches stop at the target instead of passing it. For a target of 50 over 30 seconds
    // the radius changes by about 1.67 a second.
    XRadius = XRadius > shrinkRadius ? std::max(XRadius - step, shrinkRadius)
                                     : std::min(XRadius + step, shrinkRadius);
    // Both radii become XRadius, so YRadius matters only until the first redraw.
    circle->Draw(Segments, XRadius, XRadius);
    // The stage ends within one unit of the target: on the way from 100 to 50 it stops once the
    // radius is below 51. Clearing newCenterObtained makes the next stage draw a fresh centre.
    if (XRadius - shrinkRadius < 1.0f) {
        timePassed = deltaTime;
        Shrinking = false;
        newCenterObtained = false;
    }
}

void BRS_ChangeCircle::StartStageIfDue(float deltaTime) {
    // Indexing needs at least one entry, which OnUpdate checks before calling this.
    const int due = ZoneTimes[static_cast<std::size_t>(zoneTimesIndex)];
    if (due >= static_cast<int>(timePassed)) {
        return;
    }
    // The factor is a percentage of the current radius: 50 with a radius of 100 gives an amount of
    // 50.
    const float amount = static_cast<float>(ZoneRadiusFactor) * 0.01f * XRadius;
    shrinkRadius = ShrinkCircle(amount)[1];
    Shrinking = true;
    canSpawn = true;
    timePassed = deltaTime;
    // Moves the index at once, so the countdown later in this frame already measures against the
    // next entry.
    NextZoneTime();
}

void BRS_ChangeCircle::UpdateCountdown() {
    const int due = ZoneTimes[static_cast<std::size_t>(zoneTimesIndex)];
    const int left = due - static_cast<int>(timePassed);
    if (timePassed > static_cast<float>(due - countdownPrecall) && left != count) {
        // The clamp holds the display at 1 through the last second: with an entry of 60, left is 0
        // at 60.5 s although the stage starts only at 61.
        count = std::clamp(left, 1, 1000);
    }
}

bool BRS_ChangeCircle::IsCountingDown() const {
    if (Shrinking || ZoneTimes.empty()) {
        return false;
    }
    const int due = ZoneTimes[static_cast<std::size_t>(zoneTimesIndex)];
    return timePassed > static_cast<float>(due - countdownPrecall);
}

void BRS_ChangeCircle::SpawnLootBox() {
    canSpawn = false;
}

glm::vec3 BRS_ChangeCircle::NewCenterPoint(glm::vec3 currentCenter, float currentRadius,
                                           float /*newRadius*/) {
    // Candidates are drawn around the level the zone sits in (the world origin for a zone at the
    // root), so a level placed away from the origin still finds centres.
    const GameObject* level = gameObject().GetParent();
    const glm::vec3 origin = level ? level->transform().GetPosition() : glm::vec3(0.0f);
    for (int draw = 0; draw < maxCenterDraws; ++draw) {
        const glm::vec2 offset = RandomPointInUnitDisc() * (2.0f * currentRadius);
        const glm::vec3 candidate = origin + glm::vec3(offset.x, 0.0f, offset.y);
        // The distance includes height. If the zone's centre is three or more radii from the
        // origin used here, no candidate can pass and the loop runs to its limit.
        if (glm::distance(candidate, currentCenter) < currentRadius) {
            return candidate;
        }
    }
    return noCenter;
}

std::array<float, 2> BRS_ChangeCircle::ShrinkCircle(float amount) const {
    // Before OnStart has created the circle, the stored radii stand in for it.
    const std::array<float, 2> current = circle ? circle->radii() : radii;
    return {current[0] - amount, current[1] - amount};
}

int BRS_ChangeCircle::NextZoneTime() {
    if (ZoneTimes.empty()) {
        return 0;
    }
    if (zoneTimesIndex >= static_cast<int>(ZoneTimes.size()) - 1) {
        // One below the first index, so that the increment lands on 0; a schedule with a single
        // entry repeats it this way.
        zoneTimesIndex = -1;
    }
    zoneTimesIndex += 1;
    return ZoneTimes[static_cast<std::size_t>(zoneTimesIndex)];
}

}  // namespace horde
