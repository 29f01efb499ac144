#include "engine/physics/CharacterMover.h"

#include <cmath>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/Reflector.h"

namespace horde {

namespace {

constexpr glm::vec3 up{0.0f, 1.0f, 0.0f};
constexpr int maximumSlides = 4;
constexpr float tinyDistance = 1e-5f;

bool IsFinite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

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
    const float rise = std::max(displacement.y, 0.0f);
    const float fall = std::max(-displacement.y, 0.0f);
    // Walking on the ground lifts by the step offset first, so that low steps pass under the capsule.
    const bool climbing = grounded && rise == 0.0f && glm::length(across) > tinyDistance;
    const float lift = rise + (climbing ? settings.stepOffset : 0.0f);

    glm::vec3 position = start;
    if (lift > 0.0f) {
        position = Sweep(*capsule, position, up * lift, settings).end;
    }
    const float lifted = position.y - start.y;
    position = SlideAlong(*capsule, position, across, true, settings);
    grounded = false;
    groundNormal = up;
    if (rise == 0.0f) {
        position = Descend(*capsule, position, (climbing ? lifted : 0.0f) + fall, settings);
    }
    transform().SetPosition(position);
    gameObject().GetWorld().GetSystem<PhysicsWorld>().SyncObject(gameObject());
    return position - start;
}

CharacterMover::Cast CharacterMover::Sweep(const CapsuleCollider& capsule, glm::vec3 from, glm::vec3 motion,
                                           const Settings& settings) const {
    const float length = glm::length(motion);
    if (length < tinyDistance) {
        return {from};
    }
    const glm::vec3 direction = motion / length;
    const auto& physics = gameObject().GetWorld().GetSystem<PhysicsWorld>();
    // Sweep a skin further, then stop a skin short: the capsule never quite touches what it meets.
    const auto hit = physics.SweepCharacter(capsule, from, direction * (length + settings.skinWidth));
    if (!hit) {
        return {from + motion};
    }
    const float travelled =
        std::clamp(hit->fraction * (length + settings.skinWidth) - settings.skinWidth, 0.0f, length);
    return {from + direction * travelled, true, hit->normal, travelled};
}

glm::vec3 CharacterMover::SlideAlong(const CapsuleCollider& capsule, glm::vec3 from, glm::vec3 motion,
                                     bool walking, const Settings& settings) {
    glm::vec3 position = from;
    glm::vec3 remaining = motion;
    glm::vec3 firstPlane(0.0f);
    for (int slide = 0; slide < maximumSlides && glm::length(remaining) > tinyDistance; ++slide) {
        const Cast cast = Sweep(capsule, position, remaining, settings);
        position = cast.end;
        if (!cast.hit) {
            break;
        }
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
            if (glm::length(normal) < tinyDistance) {
                break;
            }
            normal = glm::normalize(normal);
        }
        remaining -= normal * glm::dot(remaining, normal);
        if (slide > 0 && glm::dot(remaining, firstPlane) < 0.0f) {
            // In a corner: slide along the crease of both planes, or stop when there is none.
            const glm::vec3 crease = glm::cross(firstPlane, normal);
            const float creaseLength = glm::length(crease);
            remaining = creaseLength > tinyDistance
                            ? crease * (glm::dot(remaining, crease) / (creaseLength * creaseLength))
                            : glm::vec3(0.0f);
        }
        firstPlane = normal;
    }
    return position;
}

glm::vec3 CharacterMover::Descend(const CapsuleCollider& capsule, glm::vec3 from, float drop,
                                  const Settings& settings) {
    // Feeling a little below the drop keeps a character that stands still grounded.
    const float probe = 2.0f * settings.skinWidth;
    const Cast cast = Sweep(capsule, from, -up * (drop + probe), settings);
    if (!cast.hit) {
        return from - up * drop;
    }
    if (cast.normal.y >= settings.minGroundUp) {
        grounded = true;
        groundNormal = cast.normal;
        return cast.end;
    }
    // Too steep to stand on: slide down it for the rest of the drop.
    return SlideAlong(capsule, cast.end, -up * std::max(drop - cast.travelled, 0.0f), false, settings);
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
        reported.clear();
    } else {
        Report("CharacterMover " + problems);
    }
    return settings;
}

void CharacterMover::Report(std::string problem) {
    if (problem != reported) {
        Log::Error("{}: {}", gameObject().Path(), problem);
        reported = std::move(problem);
    }
}

}  // namespace horde
