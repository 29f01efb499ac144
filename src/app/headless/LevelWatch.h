#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace horde {

class Component;
class GameObject;
class Scene;

/// The part of the headless transcript that follows a level's script: trigger volumes that fire,
/// cinematics that play, hold points that fill, volumes that are switched on, sniper targets that
/// escape and pickups that are collected. Like the rest of the transcript it reads the components'
/// state after each frame, in scene order, and says what changed.
class LevelWatch {
public:
    /// The kinds of level component watched, each with its own lines.
    enum class Kind { Simple, Goal, Escape, Cinematic, Hold, Edge, Pickup };

    /// Forgets what was seen (a new scene was loaded).
    void Reset() {
        watched.clear();
        discoveredAt.reset();
    }
    /// Appends a line for each change since the last look.
    void Observe(const Scene& scene, std::vector<std::string>& lines);

private:
    /// One watched component and what was last seen of it.
    struct Watched {
        Ref<Component> component;
        Kind kind;
        std::string name;
        int count = 0;
        float progress = 0.0f;
        bool flag = false;
        bool shown = true;
    };

    void Discover(const GameObject& object);
    static void Compare(Watched& entry, std::vector<std::string>& lines);

    std::vector<Watched> watched;
    /// HandleTable::HandedOut at the last search of the scene; the scene is searched again only after
    /// something new was made.
    std::optional<std::uint64_t> discoveredAt;
};

}  // namespace horde
