#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"

namespace horde {

class Component;
class NavGrid;
class NavigationSystem;

/// Walks its owner along paths on the level's navigation grid. A destination in straight walkable
/// line, or off the grid, is walked to at once; any other is planned by the NavigationSystem, and the
/// agent keeps its current path until the new one arrives. Moves are horizontal (the owner keeps its
/// height) and never enter a blocked cell from a walkable one.
///
/// `isStopped` halts every move, without forgetting the path, until it is cleared.
class NavAgent {
public:
    NavAgent() = default;
    /// Copies the settings; a copy starts without a path, owner or pending plan.
    NavAgent(const NavAgent& other);
    NavAgent& operator=(const NavAgent&) = delete;
    ~NavAgent();

    float speed = 3.5f;  ///< metres per second along the path
    bool isStopped = false;

    /// Binds the agent to the component it moves; plans are answered only while it is active.
    void Attach(Component& owner, NavigationSystem& navigation);
    /// Forgets the path and any pending plan, and the owner.
    void Detach();

    /// Heads for `destination` from `position`. A plan is requested only when none is pending and
    /// the destination is more than `replanDistance` from where the current path ends; until it is
    /// answered the agent walks its current path.
    void SetDestination(glm::vec3 position, glm::vec3 destination);
    /// Forgets the path and any pending plan.
    void ResetPath();

    bool HasPath() const { return next < waypoints.size(); }
    bool IsPlanPending() const { return pendingRequest != 0; }
    /// Whether the last plan found no way (cleared by the next successful one or by ResetPath).
    bool LastPlanFailed() const { return planFailed; }
    /// Where the current path ends.
    glm::vec3 PathEnd() const { return waypoints.empty() ? glm::vec3(0.0f) : waypoints.back(); }
    /// The points still to walk to, the next one first.
    std::vector<glm::vec3> RemainingWaypoints() const;
    /// The navigation grid under `position`, or null where there is none.
    const NavGrid* GridAt(glm::vec3 position);

    /// Moves `position` along the path by up to speed × deltaTime, sliding along blocked cells, and
    /// returns where it ends; `position` itself while stopped or without a path.
    glm::vec3 Advance(glm::vec3 position, float deltaTime);
    /// `position` moved by `push`, except along axes on which it would enter a blocked cell (from a
    /// walkable one).
    glm::vec3 Nudge(glm::vec3 position, glm::vec3 push) const;

    static constexpr float replanDistance = 1.0f;
    /// Room a path is given when the agent is attached; a longer one grows it once.
    static constexpr std::size_t typicalWaypoints = 16;

private:
    void UseGridAt(glm::vec3 position);
    void CancelPlan();
    void OnPlan(std::uint32_t forTicket, bool found, std::vector<glm::vec3>& points);

    Ref<Component> owner;
    NavigationSystem* navigation = nullptr;  ///< lives as long as the world, beyond every component
    std::shared_ptr<NavGrid> grid;
    std::vector<glm::vec3> waypoints;
    std::size_t next = 0;
    std::uint64_t pendingRequest = 0;
    std::uint32_t ticket = 0;  ///< bumped whenever an answer still on its way must be ignored
    bool planFailed = false;
};

}  // namespace horde
