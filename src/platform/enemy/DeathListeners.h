#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace horde {

class EnemyAgent;

/// The code listeners of an agent's death, called in the order they were added. A copy starts
/// empty: a listener belongs to the agent it was added to, not to the instances made from it.
class DeathListeners {
public:
    using Listener = std::function<void(EnemyAgent&)>;

    DeathListeners() = default;
    DeathListeners(const DeathListeners&) {}
    DeathListeners& operator=(const DeathListeners&) = delete;

    /// Returns an id for Remove.
    int Add(Listener listener);
    void Remove(int id);
    /// Calls every listener; those added or removed meanwhile take effect at the next Raise.
    void Raise(EnemyAgent& agent) const;

private:
    std::vector<std::pair<int, Listener>> listeners;
    int nextId = 1;
};

}  // namespace horde
