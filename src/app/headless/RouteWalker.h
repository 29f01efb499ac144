#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"

namespace horde {

class Component;
class PlayerController;
class Scene;
class World;

/// Where the autopilot walks when a level asks for more than fighting: to the nearest volume of the
/// level's script that it still has to reach (a cinematic not yet played, a simple trigger not yet
/// entered, a hold point not yet held, a volume that wins the level) and, while the weapon in hand
/// is out of rounds, to the nearest ammunition pickup. Inside a hold point it stands still until the
/// hold is complete. The way there is planned on the navigation grid (straight on where there is
/// none) and planned again every few seconds, since enemies and props move.
class RouteWalker {
public:
    /// Seconds of real time between plans of the way to the same objective.
    static constexpr double replanSeconds = 2.0;
    /// A waypoint closer than this (metres, across the ground) counts as reached.
    static constexpr float reachedDistance = 0.6f;
    /// Metres the player's body reaches into a simple trigger's volume before it counts as entered.
    static constexpr float enteredDepth = 0.1f;

    /// The point to walk towards this frame, or nothing: no objective, or standing in a hold point.
    std::optional<glm::vec3> NextPoint(World& world, PlayerController& player, bool outOfAmmo);

private:
    struct Objective {
        const Component* component = nullptr;
        glm::vec3 centre{0.0f};
        bool holdInside = false;  ///< a hold point: once well inside, stand still
        bool inside = false;
    };

    enum class CandidateKind { Cinematic, Simple, Hold, Goal, Pickup };
    /// A component that may be an objective, found on an active object of the scene.
    struct Candidate {
        Ref<const Component> component;
        CandidateKind kind;
    };

    /// Whether a component that may be an objective was made or destroyed, or objects changed parent,
    /// since the candidates were listed. Remembers when what changed concerned none of them.
    bool CandidatesMayHaveChanged(const World& world);
    /// Lists the scene's components that may be objectives, from the world's lists by class, in scene
    /// order.
    void FindCandidates(World& world);
    /// The candidates that are active and enabled, listed again only when some component's state
    /// changed: most frames switch nothing on or off.
    const std::vector<Candidate>& LiveCandidates(const World& world);
    /// Looks for the level's objectives and remembers the simple triggers the player has entered.
    std::optional<Objective> ChooseObjective(World& world, glm::vec3 playerPosition, float bodyRadius,
                                             bool outOfAmmo);
    void Plan(World& world, PlayerController& player, const Objective& objective);

    static constexpr std::size_t candidateClassCount = 5;
    /// Of each class that may be an objective, how many were ever made and how many there are.
    using ClassCounts = std::array<std::pair<std::uint64_t, std::size_t>, candidateClassCount>;
    static ClassCounts CountsIn(const World& world);

    std::vector<Candidate> candidates;
    const Scene* candidatesScene = nullptr;
    ClassCounts candidateCounts{};          ///< at the last listing
    std::uint64_t candidatesReparents = 0;  ///< World::ReparentCount at the last listing
    std::uint64_t candidateClassLists = 0;  ///< World::ClassListCount when the counts were last compared
    std::vector<Candidate> liveCandidates;
    std::uint64_t livenessSeen = 0;  ///< World::LivenessCount at the last listing of the live ones
    bool liveListed = false;
    using HandleKey = std::pair<std::uint32_t, std::uint32_t>;
    std::set<HandleKey> reached;
    HandleKey planFor{0, 0};
    double plannedAt = -1.0;
    /// Filled by the navigation system's answer; shared so that an answer after this walker is gone
    /// writes nowhere.
    std::shared_ptr<std::vector<glm::vec3>> waypoints = std::make_shared<std::vector<glm::vec3>>();
    std::size_t nextWaypoint = 0;
};

}  // namespace horde
