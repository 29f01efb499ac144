#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace horde {

class Component;
class GameObject;
class Scene;
class World;

/// The part of the headless transcript that follows a level's script: trigger volumes that fire,
/// cinematics that play, hold points that fill, volumes that are switched on, sniper targets that
/// escape and pickups that are collected. Like the rest of the transcript it reads the components'
/// state after each frame, in scene order, and says what changed.
///
/// It finds them in the world's lists of components by class, not by walking the scene: only when a
/// component of a watched class was made, or an object changed parent (one of them may have come
/// into the scene from the templates), does it look for ones it does not know yet.
class LevelWatch {
public:
    /// The kinds of level component watched, each with its own lines.
    enum class Kind { Simple, Goal, Escape, Cinematic, Hold, Edge, Pickup };

    /// Forgets what was seen (a new scene was loaded).
    void Reset() {
        script.clear();
        pickups.clear();
        outsiders.clear();
        searched = false;
    }
    /// Appends a line for each change since the last look.
    void Observe(const Scene& scene, std::vector<std::string>& lines);

private:
    /// What is seen of a watched component: each kind reads the fields it needs and leaves the others.
    struct State {
        int count = 0;
        float progress = 0.0f;
        bool flag = false;
        bool shown = true;

        bool operator==(const State&) const = default;
    };
    /// One watched component and what was last seen of it.
    struct Watched {
        Ref<Component> component;
        Kind kind;
        std::string name;
        State seen;
        std::uint64_t order = 0;  ///< when it was found: lines of one look come in this order
    };
    /// An entry whose state differs from what was seen, found by a look before its lines are worded.
    struct Change {
        Watched* entry = nullptr;
        const Component* live = nullptr;
        State now;
    };
    /// A component of a watched class not yet watched: new, or outside the scene.
    struct Found {
        Ref<Component> component;
        Kind kind;
    };
    static constexpr std::size_t kindCount = 7;

    /// Whether a component may have come into the scene since the last look.
    bool MayHaveNews(const World& world);
    /// Takes in the scene's components of the watched classes that are not watched yet.
    void Discover(const Scene& scene);
    bool IsWatched(const Component& component) const;
    /// Reads every entry and notes in `changes` the ones that changed; whether some entry's component is
    /// gone.
    bool Look(std::vector<Watched>& entries);
    static void DropGone(std::vector<Watched>& entries);
    /// What the entry's component, which is alive, shows now. Reading is cheap and most frames change
    /// nothing, so the lines are only worked out when the state differs (Report).
    static State Read(const Watched& entry, const Component& live);
    /// Appends the lines for a change of the entry's state from `seen` to `now`.
    static void Report(const Watched& entry, const State& now, const Component& live,
                       std::vector<std::string>& lines);

    /// The watched components but pickups, and the pickups apart: a pickup can only change when an object
    /// was switched on or off, so most looks pass over them without reading one.
    std::vector<Watched> script;
    std::vector<Watched> pickups;
    std::vector<Change> changes;  ///< scratch of Observe
    std::uint64_t entriesFound = 0;
    /// Components of the watched classes on objects outside the scene (templates, the persistent
    /// scene) at the last search: the ones that may be moved into it.
    std::vector<Found> outsiders;
    std::vector<Found> found;                          ///< scratch of Discover
    std::array<std::uint64_t, kindCount> addedSeen{};  ///< World::ComponentsAddedOfType at the last search
    std::uint64_t reparentsSeen = 0;                   ///< World::ReparentCount at the last search
    std::uint64_t classListsSeen = 0;   ///< World::ClassListCount when none of the watched classes had news
    std::uint64_t activationsSeen = 0;  ///< World::ActivationCount at the last look
    bool searched = false;
};

}  // namespace horde
