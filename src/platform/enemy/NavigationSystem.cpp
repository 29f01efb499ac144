#include "platform/enemy/NavigationSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "platform/enemy/NavGrid.h"

namespace horde {

namespace {
// How far a blocked end is moved to reach walkable ground. The start is an agent pushed a little into
// an obstacle's margin; the goal may be a target standing against a wall or on a crate.
constexpr int startSnapRings = 3;
constexpr float goalSnapMetres = 3.0f;
}  // namespace

void NavigationSystem::AddGrid(std::shared_ptr<NavGrid> grid, Baker baker) {
    const bool known =
        std::any_of(grids.begin(), grids.end(), [&grid](const GridEntry& e) { return e.grid == grid; });
    if (grid && !known) {
        // Room for searching it and for the requests and answers of a crowd, now as the level loads.
        finder.Prepare(grid->CellCount());
        requests.reserve(64);
        waypoints.reserve(64);
        grids.push_back({std::move(grid), std::move(baker)});
    }
}

void NavigationSystem::RemoveGrid(const NavGrid& grid) {
    std::erase_if(grids, [&grid](const GridEntry& e) { return e.grid.get() == &grid; });
}

std::shared_ptr<NavGrid> NavigationSystem::GridAt(glm::vec3 position) {
    for (auto it = grids.rbegin(); it != grids.rend(); ++it) {
        if (it->grid->IndexOf(position) < 0) {
            continue;
        }
        BakeIfPending(*it);
        return it->grid;
    }
    return nullptr;
}

void NavigationSystem::BakeIfPending(GridEntry& entry) {
    if (entry.pendingBake) {
        const Baker bake = std::move(entry.pendingBake);
        entry.pendingBake = nullptr;
        bake(*entry.grid);
    }
}

NavigationSystem::RequestId NavigationSystem::RequestPath(Ref<Component> requester,
                                                          std::shared_ptr<const NavGrid> grid, glm::vec3 from,
                                                          glm::vec3 to, PathCallback callback) {
    Request request;
    request.id = nextId++;
    request.requester = requester;
    request.grid = std::move(grid);
    request.from = from;
    request.to = to;
    request.callback = std::move(callback);
    requests.push_back(std::move(request));
    return requests.back().id;
}

void NavigationSystem::CancelRequest(RequestId id) {
    if (searching && current.id == id) {
        searching = false;
        return;
    }
    const auto waiting = requests.begin() + static_cast<std::ptrdiff_t>(firstRequest);
    requests.erase(std::remove_if(waiting, requests.end(), [id](const Request& r) { return r.id == id; }),
                   requests.end());
}

void NavigationSystem::SetExpansionBudget(int cellsPerFrame) {
    if (cellsPerFrame < 1) {
        Log::Error(
            "NavigationSystem: an expansion budget of {} cells a frame is refused; it must be at least 1",
            cellsPerFrame);
        return;
    }
    expansionBudget = cellsPerFrame;
}

bool NavigationSystem::StillWanted(const Request& request) {
    const Component* requester = request.requester.Get();
    return requester != nullptr && requester->IsActiveAndEnabled();
}

void NavigationSystem::Update() {
    int budget = expansionBudget;
    while (budget > 0) {
        if (!searching) {
            if (firstRequest == requests.size()) {
                return;
            }
            --budget;  // every request costs something, so a frame of instant answers still ends
            if (!BeginNext()) {
                continue;
            }
        }
        if (!StillWanted(current)) {
            searching = false;
            continue;
        }
        budget -= finder.Continue(budget);
        const PathFinder::Status status = finder.GetStatus();
        if (status == PathFinder::Status::Found || status == PathFinder::Status::NoPath) {
            searching = false;
            Answer(current, status == PathFinder::Status::Found);
        }
    }
}

bool NavigationSystem::BeginNext() {
    current = std::move(requests[firstRequest++]);
    if (firstRequest == requests.size() || firstRequest >= requests.size() / 2 + 16) {
        // Drop the ones served, within the room the list has: it never drains in a long queue.
        requests.erase(requests.begin(), requests.begin() + static_cast<std::ptrdiff_t>(firstRequest));
        firstRequest = 0;
    }
    if (!StillWanted(current)) {
        return false;
    }
    const NavGrid& grid = *current.grid;
    const int fromCell = grid.IndexOf(current.from);
    const int toCell = grid.IndexOf(current.to);
    const int goalRings = std::max(1, static_cast<int>(std::ceil(goalSnapMetres / grid.CellSize())));
    const int startCell = grid.NearestWalkable(fromCell, startSnapRings);
    const int goalCell = grid.NearestWalkable(toCell, goalRings);
    if (startCell < 0 || goalCell < 0) {
        Answer(current, false);
        return false;
    }
    current.startMoved = startCell != fromCell;
    current.start = current.startMoved ? grid.CenterOf(startCell) : current.from;
    current.goal = goalCell == toCell ? current.to : grid.CenterOf(goalCell);
    finder.Begin(grid, startCell, goalCell, grid.CellCount());
    searching = true;
    return true;
}

void NavigationSystem::Answer(Request& request, bool found) {
    waypoints.clear();
    if (found) {
        finder.CollectPath(request.start, request.goal, waypoints);
        if (request.startMoved) {
            waypoints.insert(waypoints.begin(), request.start);
        }
    }
    // Take the callback out first: it may queue the requester's next request.
    PathCallback callback = std::move(request.callback);
    callback(found, waypoints);
}

void NavigationSystem::EndFrame() {
    // Grids are baked with the load of their level, not later in the middle of play.
    for (GridEntry& entry : grids) {
        BakeIfPending(entry);
    }
    crowd.Publish();
}

}  // namespace horde
