#include "platform/enemy/NavAgent.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Component.h"
#include "platform/enemy/NavGrid.h"
#include "platform/enemy/NavigationSystem.h"

namespace horde {

namespace {
float HorizontalDistance(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

bool IsNegativeZero(float value) {
    return value == 0.0f && std::signbit(value);
}
}  // namespace

NavAgent::NavAgent(const NavAgent& other) : speed(other.speed), isStopped(other.isStopped) {}

NavAgent::~NavAgent() {
    Detach();
}

void NavAgent::Attach(Component& component, NavigationSystem& system) {
    Detach();
    owner = Ref<Component>(component);
    navigation = &system;
    waypoints.reserve(typicalWaypoints);  // now, as it joins, not in the middle of a chase
}

void NavAgent::Detach() {
    ResetPath();
    owner.Reset();
    navigation = nullptr;
    grid.reset();
}

void NavAgent::ResetPath() {
    waypoints.clear();
    next = 0;
    planFailed = false;
    CancelPlan();
}

void NavAgent::CancelPlan() {
    ++ticket;
    if (pendingRequest != 0 && navigation != nullptr) {
        navigation->CancelRequest(pendingRequest);
    }
    pendingRequest = 0;
}

std::vector<glm::vec3> NavAgent::RemainingWaypoints() const {
    return {waypoints.begin() + static_cast<std::ptrdiff_t>(next), waypoints.end()};
}

void NavAgent::UseGridAt(glm::vec3 position) {
    if (grid == nullptr || grid->IndexOf(position) < 0) {
        grid = navigation != nullptr ? navigation->GridAt(position) : nullptr;
    }
}

const NavGrid* NavAgent::GridAt(glm::vec3 position) {
    UseGridAt(position);
    return grid.get();
}

void NavAgent::SetDestination(glm::vec3 position, glm::vec3 destination) {
    UseGridAt(position);
    if (grid == nullptr || grid->IndexOf(destination) < 0 || grid->IsLineWalkable(position, destination)) {
        // Nothing known stands in the way (or the grid knows nothing of the goal): walk straight there;
        // the moves still slide along the obstacles the grid knows.
        CancelPlan();
        waypoints.assign(1, destination);
        next = 0;
        planFailed = false;
        return;
    }
    const bool pathFitsDestination =
        HasPath() && HorizontalDistance(PathEnd(), destination) <= replanDistance;
    if (pendingRequest != 0 || pathFitsDestination || navigation == nullptr) {
        return;  // keep walking the current path meanwhile
    }
    const std::uint32_t forTicket = ticket;
    pendingRequest = navigation->RequestPath(
        owner, grid, position, destination,
        [this, forTicket](bool found, std::vector<glm::vec3>& points) { OnPlan(forTicket, found, points); });
}

void NavAgent::OnPlan(std::uint32_t forTicket, bool found, std::vector<glm::vec3>& points) {
    if (forTicket != ticket) {
        return;
    }
    pendingRequest = 0;
    planFailed = !found;
    if (found) {
        // Copied, not swapped: each list keeps the room it grew, so later plans allocate nothing.
        waypoints.assign(points.begin(), points.end());
        next = 0;
    }
}

glm::vec3 NavAgent::Advance(glm::vec3 position, float deltaTime) {
    if (isStopped) {
        return position;
    }
    float reach = speed * deltaTime;
    glm::vec3 reached = position;
    while (reach > 0.0f && HasPath()) {
        const glm::vec3 target(waypoints[next].x, position.y, waypoints[next].z);
        const float distance = HorizontalDistance(reached, target);
        if (distance <= reach) {
            reached = target;
            reach -= distance;
            ++next;
        } else {
            reached += (target - reached) * (reach / distance);
            reach = 0.0f;
        }
    }
    return Nudge(position, reached - position);
}

glm::vec3 NavAgent::Nudge(glm::vec3 position, glm::vec3 push) const {
    if (push.x == 0.0f && push.z == 0.0f && !IsNegativeZero(position.y)) {
        // Not pushed, the agent stays (the slides below would only add the zeros): no cell to look up.
        // At a height of -0 the off-grid form makes the height +0, so that one takes the long way.
        return {position.x + push.x, position.y, position.z + push.z};
    }
    if (grid == nullptr || !grid->IsWalkable(position)) {
        // Off the grid, or already pushed into an obstacle's margin: nothing to slide along.
        return position + glm::vec3(push.x, 0.0f, push.z);
    }
    // Slide: take each axis on its own, so a push into a wall still moves the agent along it. Along an
    // axis it is not pushed on it stays on a cell already found walkable.
    glm::vec3 result = position;
    const glm::vec3 alongX(position.x + push.x, position.y, position.z);
    if (push.x == 0.0f || grid->IsWalkable(alongX)) {
        result = alongX;
    }
    const glm::vec3 alongZ(result.x, position.y, position.z + push.z);
    if (push.z == 0.0f || grid->IsWalkable(alongZ)) {
        result = alongZ;
    }
    return result;
}

}  // namespace horde
