#include "platform/enemy/EnemyRoster.h"

#include "engine/core/World.h"
#include "platform/enemy/EnemyAgent.h"

namespace horde {

EnemyRoster& EnemyRoster::In(World& world) {
    return world.GetSystem<EnemyRoster>();
}

void EnemyRoster::Join(EnemyAgent& agent) {
    agent.rosterSlot = entries.size();
    entries.push_back({&agent, ++lastSerial});
}

void EnemyRoster::Leave(EnemyAgent& agent) {
    const std::size_t slot = agent.rosterSlot;
    if (slot >= entries.size() || entries[slot].agent != &agent) {
        return;
    }
    // Swap with the last: leaving costs the same with a thousand agents as with ten.
    entries[slot] = entries.back();
    entries[slot].agent->rosterSlot = slot;
    entries.pop_back();
    agent.rosterSlot = EnemyAgent::noSlot;
}

}  // namespace horde
