/*
 * Tells the autopilot where to walk next by picking the nearest unfinished level objective and
 * following a navigation path to it. NextPoint drives each step: ChooseObjective picks from a
 * cached candidate list, Plan requests a path when the target changes or the old plan has aged,
 * and the waypoints are then used up in order. Two caches keep this cheap: `candidates`, rebuilt
 * when components or parents change, and `liveCandidates`, filtered from it when liveness changes.
 * Simple triggers the player has entered are remembered in `reached`, since the walker itself
 * decides that those are done.
 */
#include "app/headless/RouteWalker.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include <glm/geometric.hpp>

#include "app/headless/SceneOrder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "game/level/HoldPositionTriger.h"
#include "game/level/PickUp.h"
#include "game/level/SimpleTrigger.h"
#include "game/level/TriggerCinematics.h"
#include "game/level/WinOrLoseTrigger.h"
#include "platform/enemy/NavigationSystem.h"
#include "platform/player/PlayerController.h"

namespace horde {

namespace {

/// The tag the objectives wait for; a view, so that a comparison looks at the length first.
constexpr std::string_view playerTag = "Player";

// Height is ignored, so a target on a step or a trigger box centred above the floor can still be
// reached: (0, 5, 0) to (3, 0, 4) is 5 metres.
float GroundDistance(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec3(a.x - b.x, 0.0f, a.z - b.z));
}

/// Whether `point` lies inside the object's trigger box, `margin` metres in from its sides (a negative
/// margin reaches out past them).
bool InsideBox(const GameObject& object, glm::vec3 point, float margin) {
    const BoxCollider* box = object.GetComponent<BoxCollider>();
    if (box == nullptr) {
        return false;
    }
    // The inverse transform takes the object's scale out of the point, so both sides below are
    // multiplied by the scale again to compare in metres. A box of size 4 at scale 2 reaches 4
    // metres from its centre; a margin of 1 accepts up to 3, a margin of -1 up to 5. Height is not
    // tested.
    const glm::vec3 local = object.transform().InverseTransformPoint(point) - box->center;
    const glm::vec3 scale = object.transform().GetLossyScale();
    const glm::vec3 half = box->size * 0.5f;
    return std::abs(local.x) * scale.x <= half.x * scale.x - margin &&
           std::abs(local.z) * scale.z <= half.z * scale.z - margin;
}

// The collider's centre may be offset from the object's origin, so it is taken to world space;
// without a collider the origin serves.
glm::vec3 CentreOf(const GameObject& object) {
    const Collider* collider = object.GetComponent<Collider>();
    return object.transform().TransformPoint(collider ? collider->center : glm::vec3(0.0f));
}

// `kind` is cast to CandidateKind in FindCandidates, so the numbers here must follow that enum's
// values.
struct CandidateClass {
    std::uint32_t typeId;
    int kind;  ///< RouteWalker::CandidateKind
};

/// The classes that may be objectives, in the order their candidates on one object are listed. They
/// are final, so a class number finds every one of them.
const std::array<CandidateClass, 5>& CandidateClasses() {
    static const std::array<CandidateClass, 5> classes{{
        {ComponentTypeId::Of<TriggerCinematics>(), 0},
        {ComponentTypeId::Of<SimpleTrigger>(), 1},
        {ComponentTypeId::Of<HoldPositionTriger>(), 2},
        {ComponentTypeId::Of<WinOrLoseTrigger>(), 3},
        {ComponentTypeId::Of<PickUp>(), 4},
    }};
    return classes;
}

/// Whether no component of the same class comes before it on its object, as GetComponent finds it.
bool IsFirstOfItsClass(const Component& component) {
    for (const auto& other : component.gameObject().GetAllComponents()) {
        if (other->TypeId() == component.TypeId()) {
            return other.get() == &component;
        }
    }
    return false;
}

}  // namespace

// Gives no point in two cases: there is no objective, or the player already stands in a hold point
// and should stay. The steps depend on their order, because Plan may empty the waypoints and reset
// `nextWaypoint` before they are read.
std::optional<glm::vec3> RouteWalker::NextPoint(World& world, PlayerController& player, bool outOfAmmo) {
    const glm::vec3 position = player.transform().GetPosition();
    const CapsuleCollider* body = player.gameObject().GetComponent<CapsuleCollider>();
    const std::optional<Objective> objective =
        ChooseObjective(world, position, body != nullptr ? body->radius : 0.0f, outOfAmmo);
    if (!objective) {
        return std::nullopt;
    }
    if (objective->holdInside && objective->inside) {
        return std::nullopt;
    }
    Plan(world, player, *objective);
    // Several waypoints can be passed in one call, for instance when they lie close together. The
    // index does not go back until Plan resets it, so a passed waypoint does not pull the player
    // back.
    while (nextWaypoint < waypoints->size() &&
           GroundDistance((*waypoints)[nextWaypoint], position) < reachedDistance) {
        ++nextWaypoint;
    }
    if (nextWaypoint < waypoints->size()) {
        return (*waypoints)[nextWaypoint];
    }
    // Reached when all waypoints are passed, and also while there are none: no grid, no path
    // found, or no answer yet. The player then heads straight for the centre.
    return objective->centre;
}

// Both numbers are needed: the size alone misses one component removed and another made, while the
// count of additions alone misses a removal. From 5 added and 5 present, such a swap gives 6 and
// 5.
RouteWalker::ClassCounts RouteWalker::CountsIn(const World& world) {
    ClassCounts counts{};
    const auto& classes = CandidateClasses();
    for (std::size_t i = 0; i < classes.size(); ++i) {
        counts[i] = {world.ComponentsAddedOfType(classes[i].typeId),
                     world.ComponentsOfType(classes[i].typeId).size()};
    }
    return counts;
}

// Asks the cheap questions first. A new scene or a changed parent calls for a rebuild at once; an
// unchanged class list count settles that nothing came or went; only otherwise are the counts of
// the five classes compared.
bool RouteWalker::CandidatesMayHaveChanged(const World& world) {
    if (candidatesScene != world.ActiveScene() || candidatesReparents != world.ReparentCount()) {
        return true;
    }
    if (world.ClassListCount() == candidateClassLists) {
        return false;
    }
    if (candidateCounts != CountsIn(world)) {
        return true;
    }
    candidateClassLists = world.ClassListCount();  // what came or went was of other classes
    return false;
}

// Rebuilds the whole list, then notes the counters it was built from, which
// CandidatesMayHaveChanged compares against.
void RouteWalker::FindCandidates(World& world) {
    static_assert(static_cast<int>(CandidateKind::Pickup) == 4, "CandidateClasses lists the kinds in order");
    const Scene* scene = world.ActiveScene();
    candidates.clear();
    candidates.reserve(256);  // a scene's level scripts hold a few dozen each: no growth while it plays
    // Inactive ones too: whether one is active is asked when an objective is chosen, so switching one
    // on or off changes no list.
    for (const CandidateClass& candidateClass : CandidateClasses()) {
        for (const Component* component : world.ComponentsOfType(candidateClass.typeId)) {
            // The world's lists also hold components of other scenes, and an object with two
            // components of one class should be listed for the first alone.
            if (&component->gameObject().GetScene() == scene && IsFirstOfItsClass(*component)) {
                candidates.push_back(
                    {Ref<const Component>(component), static_cast<CandidateKind>(candidateClass.kind)});
            }
        }
    }
    // The order settles ties in ChooseObjective, so it must not depend on when components were
    // made. Components on one object follow their kind, a cinematic before a simple trigger. The
    // references were filled just above, so they are used without a null check.
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        const GameObject& objectA = a.component->gameObject();
        const GameObject& objectB = b.component->gameObject();
        return &objectA == &objectB ? a.kind < b.kind : ComesBefore(objectA, objectB);
    });
    candidatesScene = scene;
    candidateCounts = CountsIn(world);
    candidatesReparents = world.ReparentCount();
    candidateClassLists = world.ClassListCount();
    // A rebuilt list need not change the liveness count, so the filtered list has to be dropped
    // explicitly.
    liveListed = false;
}

// Keeps the active and enabled candidates, in the same order, until the liveness count moves or
// FindCandidates runs. The result refers to the member itself, so it holds only until the next
// refill.
const std::vector<RouteWalker::Candidate>& RouteWalker::LiveCandidates(const World& world) {
    if (liveListed && livenessSeen == world.LivenessCount()) {
        return liveCandidates;
    }
    liveCandidates.clear();
    liveCandidates.reserve(candidates.capacity());
    for (const Candidate& candidate : candidates) {
        const Component* component = candidate.component.Get();
        if (component != nullptr && component->IsActiveAndEnabled()) {
            liveCandidates.push_back(candidate);
        }
    }
    livenessSeen = world.LivenessCount();
    liveListed = true;
    return liveCandidates;
}

std::optional<RouteWalker::Objective> RouteWalker::ChooseObjective(World& world, glm::vec3 playerPosition,
                                                                   float bodyRadius, bool outOfAmmo) {
    if (CandidatesMayHaveChanged(world)) {
        FindCandidates(world);
    }
    std::optional<Objective> best;
    float bestDistance = std::numeric_limits<float>::max();
    // Notes a component as the best so far if it is nearer. `inside` is left false here and filled
    // in after the loop, so that this box test is made for the winner alone.
    auto consider = [&](const Component& component, bool holdPoint) {
        const glm::vec3 centre = CentreOf(component.gameObject());
        const float distance = GroundDistance(centre, playerPosition);
        // Strictly nearer wins, so ties go to the first in scene order.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = Objective{&component, centre, holdPoint, false};
        }
    };
    for (const Candidate& candidate : LiveCandidates(world)) {
        const Component* component = candidate.component.Get();
        // The list is a snapshot, so each entry is asked again before the casts below rely on it.
        if (component == nullptr || !component->IsActiveAndEnabled()) {
            continue;
        }
        const GameObject& object = component->gameObject();
        if (&object.GetScene() != candidatesScene) {
            continue;  // moved out of the scene (kept across loads) since it was listed
        }
        switch (candidate.kind) {
            case CandidateKind::Cinematic: {
                const auto& cinematic = static_cast<const TriggerCinematics&>(*component);
                // A cinematic leaves the choice once it has played; its own state says so, and
                // nothing needs to be remembered here.
                if (!cinematic.IsPlayed() && cinematic.tagToDetect == playerTag) {
                    consider(cinematic, false);
                }
                break;
            }
            case CandidateKind::Simple: {
                const auto& trigger = static_cast<const SimpleTrigger&>(*component);
                if (trigger.tagToDetect != playerTag) {
                    break;
                }
                // The generation goes with the slot, so that a later component using the same slot
                // is not taken for one already entered.
                const Handle handle = trigger.GetHandle();
                // Entered once the body is in the volume, not merely beside it.
                if (InsideBox(object, playerPosition, enteredDepth - bodyRadius)) {
                    // Every live trigger is tested, not just the nearest, so a volume crossed on
                    // the way to another objective counts as entered. The radius lets the body's
                    // edge count: a depth of 0.2 with a radius of 0.5 gives a margin of -0.3,
                    // accepting a centre up to 0.3 metres outside.
                    reached.insert({handle.slot, handle.generation});
                }
                if (!reached.contains({handle.slot, handle.generation})) {
                    consider(trigger, false);
                }
                break;
            }
            case CandidateKind::Hold: {
                const auto& hold = static_cast<const HoldPositionTriger&>(*component);
                if (hold.tagToDetect == playerTag) {
                    // A hold point is not marked as reached; it stays in the choice as long as it
                    // is active and enabled.
                    consider(hold, true);
                }
                break;
            }
            case CandidateKind::Goal: {
                const auto& goal = static_cast<const WinOrLoseTrigger&>(*component);
                if (goal.winType == WinType::GameWin && goal.tagToDetect == playerTag) {
                    consider(goal, false);
                }
                break;
            }
            case CandidateKind::Pickup: {
                const auto& pickup = static_cast<const PickUp&>(*component);
                // Ammo competes by distance like the rest, so a nearer objective still comes
                // first.
                if (outOfAmmo && pickup.pickUp == PickUpType::Ammo) {
                    consider(pickup, false);
                }
                break;
            }
        }
    }
    if (best) {
        // The metre of margin keeps a player in a hold point from stopping right at its edge. An
        // object without a box is never inside.
        best->inside = InsideBox(best->component->gameObject(), playerPosition, 1.0f);
    }
    return best;
}

// Keeps the current plan while the objective is the same and the plan is younger than
// `replanSeconds`; a different objective is planned for at once.
void RouteWalker::Plan(World& world, PlayerController& player, const Objective& objective) {
    const Handle handle = objective.component->GetHandle();
    const HandleKey key{handle.slot, handle.generation};
    const double now = world.time.unscaledTime;
    if (key == planFor && now - plannedAt < replanSeconds) {
        return;
    }
    // Noted before the grid is looked up, so that an attempt without a grid also waits its turn
    // instead of being repeated on each call.
    planFor = key;
    plannedAt = now;
    waypoints->clear();
    nextWaypoint = 0;
    NavigationSystem& navigation = world.GetSystem<NavigationSystem>();
    const glm::vec3 from = player.transform().GetPosition();
    const std::shared_ptr<NavGrid> grid = navigation.GridAt(from);
    if (grid == nullptr) {
        return;  // no grid: straight on
    }
    // The request holds the waypoints weakly: if they are gone when the answer comes, it is
    // dropped instead of written to freed memory. A path not found leaves the list empty.
    std::weak_ptr<std::vector<glm::vec3>> answer = waypoints;
    navigation.RequestPath(Ref<Component>(player), grid, from, objective.centre,
                           [answer](bool found, std::vector<glm::vec3>& points) {
                               if (auto target = answer.lock(); target != nullptr && found) {
                                   *target = points;
                               }
                           });
}

}  // namespace horde
