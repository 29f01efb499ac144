/*
 * Stores callbacks with ids that count up from 1; removing an unknown id changes nothing.
 */
#include "platform/enemy/DeathListeners.h"

namespace horde {

int DeathListeners::Add(Listener listener) {
    listeners.emplace_back(nextId, std::move(listener));
    return nextId++;
}

void DeathListeners::Remove(int id) {
    std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
}

void DeathListeners::Raise(EnemyAgent& agent) const {
    // The copy keeps the loop valid when a listener adds or removes entries.
    const auto snapshot = listeners;
    for (const auto& [id, listener] : snapshot) {
        listener(agent);
    }
}

}  // namespace horde
