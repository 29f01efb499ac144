/*
 * Moves a character by capsule sweeps: an optional lift, a slide across, then a drop that looks
 * for ground. Move checks its input, capsule and settings, chooses the lift and calls Stride,
 * which uses SlideAlong and Descend; these go through Sweep, which keeps the skin's gap. The
 * position travels between them as a value and reaches the transform only at the end, before
 * physics is synced. The grounded state outlives the call: the result of one Move decides whether
 * the next may lift over steps.
 */
#include "engine/physics/CharacterMover.h"

#include <cmath>
#include <cstring>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Finite.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/Reflector.h"

namespace horde {

namespace {

constexpr glm::vec3 up{0.0f, 1.0f, 0.0f};
constexpr int maximumSlides = 4;
constexpr float tinyDistance = 1e-5f;
constexpr float edgeReach = 0.05f;  // how far beyond an edge the ground is felt for

}  // namespace

void CharacterMover::Reflect(Reflector& r) {
    r.Field("stepOffset", &CharacterMover::stepOffset);
    r.Field("slopeLimit", &CharacterMover::slopeLimit);
    r.Field("skinWidth", &CharacterMover::skinWidth);
}

void CharacterMover::OnEnable() {
    gameObject().GetWorld().GetSystem<PhysicsWorld>().BodyOwnersChanged(gameObject());
}

void CharacterMover::OnDisable() {
    if (PhysicsWorld* physics = gameObject().GetWorld().FindSystem<PhysicsWorld>()) {
        physics->BodyOwnersChanged(gameObject());
    }
}

glm::vec3 CharacterMover::Move(glm::vec3 displacement) {
    // Refusing here, or for want of a capsule below, leaves the grounded state of the previous
    // Move as it was.
    if (!IsFinite(displacement)) {
        Log::Error("{}: CharacterMover.Move({}, {}, {}) refused: not a number", gameObject().Path(),
                   displacement.x, displacement.y, displacement.z);
        return glm::vec3(0.0f);
    }
    CapsuleCollider* capsule = UsableCapsule();
    if (capsule == nullptr) {
        return glm::vec3(0.0f);
    }
    const Settings settings = UsableSettings();
    const glm::vec3 start = transform().GetPosition();
    const glm::vec3 across(displacement.x, 0.0f, displacement.z);
    const float fall = std::max(-displacement.y, 0.0f);
    glm::vec3 position;
    if (displacement.y > 0.0f) {
        // The upward part serves as the lift, and without landing the character ends ungrounded
        // even if it is still close to the floor.
        position = Stride(*capsule, start, across, displacement.y, fall, false, settings);
    } else if (grounded && glm::length(across) > tinyDistance) {
        // Walking: lift by the step offset first, so that low steps pass under the capsule. When that
        // does not end on walkable ground (a ledge too high), walk again without the lift.
        position = Stride(*capsule, start, across, settings.stepOffset, fall, true, settings);
        if (!grounded) {
            // This attempt begins at `start` again, so the position reached by the lifted one is
            // dropped.
            position = Stride(*capsule, start, across, 0.0f, fall, true, settings);
        }
    } else {
        position = Stride(*capsule, start, across, 0.0f, fall, true, settings);
    }
    transform().SetPosition(position);
    gameObject().GetWorld().GetSystem<PhysicsWorld>().SyncObject(gameObject(), colliders);
    // The real travel, which can include height gained on a step although the displacement pointed
    // down.
    return position - start;
}

glm::vec3 CharacterMover::Stride(const CapsuleCollider& capsule, glm::vec3 start, glm::vec3 across,
                                 float lift, float fall, bool landing, const Settings& settings) {
    glm::vec3 position = start;
    if (lift > 0.0f) {
        position = Sweep(capsule, position, up * lift, settings).end;
    }
    // A ceiling can cut the lift short, so the height really gained is what the descent gives
    // back: a lift of 0.3 stopped at 0.1, with a fall of 0.05, drops 0.15.
    const float lifted = position.y - start.y;
    position = SlideAlong(capsule, position, across, true, settings);
    // Cleared after the slide across, which never grounds when walking, so only the descent can
    // set these again.
    grounded = false;
    groundNormal = up;
    if (!landing) {
        return position;
    }
    return Descend(capsule, position, lifted + fall, start, settings);
}

CharacterMover::Cast CharacterMover::Sweep(const CapsuleCollider& capsule, glm::vec3 from, glm::vec3 motion,
                                           const Settings& settings) {
    const float length = glm::length(motion);
    // Too short to give a reliable direction, and zero would divide by zero below; it counts as
    // unblocked.
    if (length < tinyDistance) {
        return {from};
    }
    const glm::vec3 direction = motion / length;
    const auto& physics = gameObject().GetWorld().GetSystem<PhysicsWorld>();
    // Sweep a skin further, then stop a skin short: the capsule never quite touches what it meets.
    const auto hit =
        physics.SweepCharacter(capsule, from, direction * (length + settings.skinWidth), lastSweep);
    if (!hit) {
        return {from + motion};
    }
    // The fraction is of the lengthened sweep: length 1, skin 0.02 and fraction 0.5 give 0.5 *
    // 1.02 - 0.02 = 0.49. The clamp stops a hit nearer than the skin from moving the capsule
    // backwards.
    const float travelled =
        std::clamp(hit->fraction * (length + settings.skinWidth) - settings.skinWidth, 0.0f, length);
    return {from + direction * travelled, true, hit->point, hit->normal, travelled};
}

glm::vec3 CharacterMover::SlideAlong(const CapsuleCollider& capsule, glm::vec3 from, glm::vec3 motion,
                                     bool walking, const Settings& settings) {
    glm::vec3 position = from;
    glm::vec3 remaining = motion;
    glm::vec3 firstPlane(0.0f);
    // Motion still left after the last pass is dropped.
    for (int slide = 0; slide < maximumSlides && glm::length(remaining) > tinyDistance; ++slide) {
        const Cast cast = Sweep(capsule, position, remaining, settings);
        position = cast.end;
        if (!cast.hit) {
            break;
        }
        // Keeps the untravelled share: 0.25 covered out of 1 leaves 0.75. The loop condition keeps
        // the divisor above zero.
        remaining *= 1.0f - cast.travelled / glm::length(remaining);
        glm::vec3 normal = cast.normal;
        const bool walkable = normal.y >= settings.minGroundUp;
        if (walkable && !walking) {
            grounded = true;
            groundNormal = normal;
            break;
        }
        if (!walkable && walking) {
            normal.y = 0.0f;  // a wall blocks sideways only: walking never climbs it
            // A normal pointing straight down, as from a flat ceiling, has no sideways part to
            // slide along or normalize.
            if (glm::length(normal) < tinyDistance) {
                break;
            }
            normal = glm::normalize(normal);
        }
        // Removes the part running into the plane. Walking (1, 0, 0) into a slope of normal (-0.6,
        // 0.8, 0) has a dot of -0.6 and leaves (0.64, 0.48, 0), which climbs the slope.
        remaining -= normal * glm::dot(remaining, normal);
        if (slide > 0 && glm::dot(remaining, firstPlane) < 0.0f) {
            // In a corner: slide along the crease of both planes, or stop when there is none.
            const glm::vec3 crease = glm::cross(firstPlane, normal);
            const float creaseLength = glm::length(crease);
            // The crease is not unit length, hence the division by its square. Between two upright
            // walls it is vertical, so level motion projects to zero and stops.
            remaining = creaseLength > tinyDistance
                            ? crease * (glm::dot(remaining, crease) / (creaseLength * creaseLength))
                            : glm::vec3(0.0f);
        }
        // Replaced on each pass, so the corner test compares the newest plane with the one just
        // before it.
        firstPlane = normal;
    }
    return position;
}

glm::vec3 CharacterMover::Descend(const CapsuleCollider& capsule, glm::vec3 from, float drop, glm::vec3 start,
                                  const Settings& settings) {
    // Feeling a little below the drop keeps a character that stands still grounded.
    const float probe = 2.0f * settings.skinWidth;
    // With skin 0.02 and no drop this asks for 0.04, and Sweep looks 0.02 further. Ground found in
    // that margin draws the character down to it, beyond the drop itself.
    const Cast cast = Sweep(capsule, from, -up * (drop + probe), settings);
    if (!cast.hit) {
        // In free air only the drop is taken, never the probe.
        return from - up * drop;
    }
    if (cast.normal.y >= settings.minGroundUp) {
        grounded = true;
        groundNormal = cast.normal;
        return cast.end;
    }
    // Worked out only here: most moves end on walkable ground.
    const float highestStep = FeetHeight(capsule, start) + settings.stepOffset + settings.skinWidth;
    // The limit is measured from where the Move began, so the lift cannot raise it. Testing the
    // height first also spares the raycast for contacts too high to count.
    if (cast.point.y <= highestStep && StandsOnEdge(cast.point, cast.normal, settings)) {
        grounded = true;  // the rounded bottom rests on a step's edge
        return cast.end;
    }
    // Too steep to stand on: slide down it for the rest of the drop.
    return SlideAlong(capsule, cast.end, -up * std::max(drop - cast.travelled, 0.0f), false, settings);
}

bool CharacterMover::StandsOnEdge(glm::vec3 point, glm::vec3 normal, const Settings& settings) {
    // Feel straight down just beyond the edge: a step's top is walkable, a steep slope is not.
    const glm::vec3 across(-normal.x, 0.0f, -normal.z);
    // The contact normal points from the edge to the capsule, so its reverse leads over the step.
    // A vertical normal tells no side to feel on.
    if (glm::length(across) < tinyDistance) {
        return false;
    }
    // For an edge at height 0.3 the ray starts at 0.35, 0.05 past the edge, and ends at 0.25.
    const glm::vec3 origin = point + glm::normalize(across) * edgeReach + up * edgeReach;
    const PhysicsWorld& physics = gameObject().GetWorld().GetSystem<PhysicsWorld>();
    const auto below =
        physics.Raycast(origin, -up, 2.0f * edgeReach, physics.layers.MaskOf(gameObject().GetLayer()));
    if (!below || below->normal.y < settings.minGroundUp) {
        return false;
    }
    // The edge's own normal can lean too far to count as walkable, so the normal of the ground
    // behind it is kept.
    groundNormal = below->normal;
    return true;
}

float CharacterMover::FeetHeight(const CapsuleCollider& capsule, glm::vec3 position) {
    const Transform& transform = capsule.transform();
    const glm::vec3 scale = transform.GetLossyScale();
    const ColliderShape shape = capsule.WorldShape(scale);
    const glm::vec3 centre = position + transform.GetRotation() * (capsule.center * scale);
    // Half the height straight down finds the lowest point only while the capsule stands upright.
    return centre.y - 0.5f * shape.height;
}

CapsuleCollider* CharacterMover::UsableCapsule() {
    CapsuleCollider* capsule = gameObject().GetComponent<CapsuleCollider>();
    if (capsule == nullptr || !capsule->IsActiveAndEnabled() || !PhysicsWorld::CanSweep(*capsule)) {
        Report(
            "CharacterMover needs an enabled CapsuleCollider of valid size on the same object; Move does "
            "nothing");
        return nullptr;
    }
    return capsule;
}

CharacterMover::Settings CharacterMover::UsableSettings() {
    if (FieldsRemembered()) {
        reported.clear();  // as for good fields below
        return usableSettings.settings;
    }
    // The angle becomes a least normal height: 45 degrees gives about 0.707 and 0 degrees gives 1,
    // so a larger limit accepts smaller values. The cosine of a bad limit is replaced below.
    Settings settings{stepOffset, std::cos(glm::radians(slopeLimit)), skinWidth};
    std::string problems;
    auto refuse = [&problems](std::string problem) {
        problems += problems.empty() ? problem : "; " + problem;
    };
    if (!(std::isfinite(stepOffset) && stepOffset >= 0.0f)) {
        refuse(fmt::format("stepOffset {} must be zero or more, using {}", stepOffset, defaultStepOffset));
        settings.stepOffset = defaultStepOffset;
    }
    if (!(std::isfinite(slopeLimit) && slopeLimit >= 0.0f && slopeLimit <= 90.0f)) {
        refuse(fmt::format("slopeLimit {} must be from 0 to 90 degrees, using {}", slopeLimit,
                           defaultSlopeLimit));
        settings.minGroundUp = std::cos(glm::radians(defaultSlopeLimit));
    }
    if (!(std::isfinite(skinWidth) && skinWidth > 0.0f)) {
        refuse(fmt::format("skinWidth {} must be positive, using {}", skinWidth, defaultSkinWidth));
        settings.skinWidth = defaultSkinWidth;
    }
    if (problems.empty()) {
        // Forgetting the last report lets the same problem be logged again if it comes back.
        reported.clear();
        // Only good fields are remembered; bad ones are checked anew on each Move.
        usableSettings = {stepOffset, slopeLimit, skinWidth, settings, true};
    } else {
        Report("CharacterMover " + problems);
    }
    return settings;
}

bool CharacterMover::FieldsRemembered() const {
    // Bits, not numbers, so that what is reused is exactly what the fields would give.
    const auto same = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    // `known` keeps the zero-filled memo from matching fields that are all zero before any check
    // has passed.
    return usableSettings.known && same(stepOffset, usableSettings.stepOffset) &&
           same(slopeLimit, usableSettings.slopeLimit) && same(skinWidth, usableSettings.skinWidth);
}

void CharacterMover::Report(std::string problem) {
    // Capsule and field problems share this one text, so a repeated problem is logged once and a
    // change of problem is logged again.
    if (problem != reported) {
        Log::Error("{}: {}", gameObject().Path(), problem);
        reported = std::move(problem);
    }
}

}  // namespace horde
