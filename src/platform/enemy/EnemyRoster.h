#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/WorldSystem.h"

namespace horde {

class EnemyAgent;
class World;

/// The enemy agents of a world that are active and enabled, for whoever looks at every enemy (an
/// autopilot, a transcript, a radar) without walking the scene. An agent joins when it is enabled and
/// leaves when it is disabled; each joining gets a new serial, so a watcher can pick out the agents that
/// joined since it last looked. The order of the list is not the scene's.
class EnemyRoster final : public WorldSystem {
public:
    struct Entry {
        EnemyAgent* agent = nullptr;
        std::uint64_t serial = 0;
    };

    static EnemyRoster& In(World& world);

    /// Valid until the next agent joins or leaves.
    const std::vector<Entry>& Entries() const { return entries; }
    /// The serial of the latest joining; 0 before any.
    std::uint64_t LastSerial() const { return lastSerial; }

    void Join(EnemyAgent& agent);
    void Leave(EnemyAgent& agent);

private:
    std::vector<Entry> entries;
    std::uint64_t lastSerial = 0;
};

}  // namespace horde
