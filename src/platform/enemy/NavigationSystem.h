#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "platform/enemy/AgentCrowd.h"
#include "platform/enemy/NavGridBakeCache.h"
#include "platform/enemy/PathFinder.h"

namespace horde {

class NavGrid;

/// The enemy kit's navigation service of a world (`world.GetSystem<NavigationSystem>()`): the
/// walkability grids of the active level areas, a queue of path requests served by one A* search at
/// a time within a budget of expanded cells per frame, and the crowd that keeps agents apart.
///
/// Requests are answered in the order they came, during the frame's system update; a long search
/// carries on over the next frames. A request whose requester has gone or is inactive when its turn
/// comes is dropped without an answer.
class NavigationSystem final : public WorldSystem {
public:
    /// Cells expanded per frame, over all searches, unless changed.
    static constexpr int defaultExpansionBudget = 6000;

    using RequestId = std::uint64_t;
    /// Called with whether a way was found and, if so, the points to walk to (the first one after
    /// the start, the last one the goal or the walkable point nearest it).
    using PathCallback = std::function<void(bool found, std::vector<glm::vec3>& waypoints)>;

    /// Fills in a grid's obstacles; run at the end of the frame in which the grid was added, when the
    /// level's colliders that were activated with it are in place (or when it is asked for before then).
    using Baker = std::function<void(NavGrid&)>;

    void AddGrid(std::shared_ptr<NavGrid> grid, Baker baker = {});
    void RemoveGrid(const NavGrid& grid);
    /// The grid under a position (of overlapping ones, the last added), or null.
    std::shared_ptr<NavGrid> GridAt(glm::vec3 position);

    /// Queues a search on `grid` from `from` to `to`. Ends that lie in blocked cells are moved to
    /// the nearest walkable cell (the start within a few cells, the goal within a few metres);
    /// when there is none, the answer is "not found".
    RequestId RequestPath(Ref<Component> requester, std::shared_ptr<const NavGrid> grid, glm::vec3 from,
                          glm::vec3 to, PathCallback callback);
    /// Drops a request that has not been answered yet; nothing for an answered or unknown one.
    void CancelRequest(RequestId id);
    std::size_t PendingRequests() const { return requests.size() - firstRequest + (searching ? 1 : 0); }

    void SetExpansionBudget(int cellsPerFrame);
    int ExpansionBudget() const { return expansionBudget; }

    AgentCrowd& Crowd() { return crowd; }
    NavGridBakeCache& BakeCache() { return bakeCache; }

    void Update() override;
    void EndFrame() override;

private:
    struct Request {
        RequestId id = 0;
        Ref<Component> requester;
        std::shared_ptr<const NavGrid> grid;
        glm::vec3 from{0.0f};
        glm::vec3 to{0.0f};
        glm::vec3 start{0.0f};  ///< `from`, or the centre of the walkable cell it was moved to
        glm::vec3 goal{0.0f};   ///< `to`, or the centre of the walkable cell it was moved to
        bool startMoved = false;
        PathCallback callback;
    };

    /// Resolves the ends of the next request and begins its search; false when it was answered
    /// (or dropped) at once.
    bool BeginNext();
    void Answer(Request& request, bool found);
    static bool StillWanted(const Request& request);

    struct GridEntry {
        std::shared_ptr<NavGrid> grid;
        Baker pendingBake;
    };

    static void BakeIfPending(GridEntry& entry);

    std::vector<GridEntry> grids;
    /// Waiting requests from `firstRequest` on; the list keeps its room (a deque would allocate as it
    /// moves along).
    std::vector<Request> requests;
    std::size_t firstRequest = 0;
    Request current;
    bool searching = false;
    RequestId nextId = 1;
    int expansionBudget = defaultExpansionBudget;
    PathFinder finder;
    std::vector<glm::vec3> waypoints;
    AgentCrowd crowd;
    NavGridBakeCache bakeCache;
};

}  // namespace horde
