#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/headless/KillCamSeen.h"
#include "app/headless/LevelWatch.h"
#include "app/headless/ZoneWatch.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"

namespace horde {

class EnemyAgent;
class GameManager;
class GameObject;
class Scene;
class World;

/// Prints what happens in a headless run, one line per event, each headed by the run's simulated
/// real time: "[  12.34] kill 3/5 (Zombie)". It watches the world after every frame (the active
/// scene, the match controller's counters, the interface's panels and labels, the enemies that come
/// and die) instead of asking the game to report, so the game runs exactly as it does in a window.
///
/// Everything printed comes from simulated state, visited in scene order, so the same seed and input
/// give the same lines.
class Transcript {
public:
    explicit Transcript(std::ostream& out);

    /// Looks at the world after a frame and prints what changed since the last look.
    void Observe(World& world);
    /// Whether the last Observe saw an end screen complete (panel shown, time stopped).
    bool OutcomeJustShown() const { return outcomeJustShown; }
    int OutcomesShown() const { return outcomesShown; }
    /// Whether the last Observe saw a scene load.
    bool SceneJustLoaded() const { return sceneJustLoaded; }

    /// A line of the runner's own (seed, frame limit, a press), at the world's time.
    void Say(const World& world, std::string_view line);

private:
    struct TrackedEnemy {
        Ref<EnemyAgent> agent;
        std::string name;
        bool dead = false;
    };

    /// The panels and states whose showing is followed from look to look.
    enum class Shown { Cinematic, Description, PlayerDead, Revive, Pause };
    static constexpr std::size_t shownCount = 5;

    /// What was last seen of one loaded scene; reset by each load.
    struct SceneView {
        const Scene* scene = nullptr;
        Ref<GameObject> marker;  ///< a root of the scene, empty once the scene is unloaded
        std::set<std::pair<std::uint32_t, std::uint32_t>> seenObjects;
        std::vector<TrackedEnemy> enemies;
        std::uint64_t rosterSerialSeen = 0;           ///< the EnemyRoster's last serial at the last look
        Ref<GameObject> lastRootSeen;                 ///< the scene's last root at the last look
        std::vector<Ref<GameObject>> waitingPickups;  ///< dropped but not yet active
        std::array<bool, shownCount> shown{};         ///< by Shown; all hidden before the first look
        std::optional<std::string> timerText;         ///< the timer's text at the last look it was up
        int health = 0;
        bool healthKnown = false;
        int weaponIndex = -1;
        bool outOfAmmo = false;
        bool gameFinish = false;
        bool outcomeShown = false;
        int coinsAtStart = 0;
        bool adOnScreen = false;
        KillCamSeen killCam;
        ZoneWatch zone;
    };

    void Print(double time, std::string_view line);
    bool DetectLoad(World& world);
    void DescribeMatch();
    void WatchCinematic();
    void WatchDescription();
    void WatchEnemies(World& world);
    void WatchKills();
    void WatchPickups(World& world);
    static bool IsPickup(const GameManager& gm, const GameObject& object);
    /// Prints the drop unless it was printed before; true either way.
    bool ReportPickup(const GameObject& object);
    void WatchPlayer();
    void WatchTimer();
    void WatchRevive();
    void WatchPause();
    void WatchFinish(World& world);
    void WatchEndScreens(World& world);
    void WatchAds(World& world);
    /// "setting fieldOfView 90" for each setting changed, "binding conflict R: Fire, Reload" for each
    /// control two actions came to share.
    void WatchSettings();
    void WatchLevelScript(World& world);
    void WatchKillCam(World& world);

    /// Prints `onLine` or `offLine` when the object's shown state differs from the last look. An empty
    /// Ref counts as hidden.
    void WatchShown(Shown key, const Ref<GameObject>& object, std::string_view onLine,
                    std::string_view offLine);
    /// The object's shown state when it differs from the last look under `key`, else nothing.
    std::optional<bool> ShownChange(Shown key, const Ref<GameObject>& object);
    /// Whether the state under `key` changed to `now` since the last look (and remembers it).
    bool Changed(Shown key, bool now);
    std::string KillCount() const;

    std::ostream& out;
    double now = 0.0;
    SceneView view;
    LevelWatch levelWatch;
    bool sceneJustLoaded = false;
    bool outcomeJustShown = false;
    int outcomesShown = 0;
    /// The settings as last seen (they outlive scenes); version 0: not looked at yet.
    std::uint64_t settingsVersion = 0;
    std::vector<std::pair<std::string, std::string>> settingsSeen;
};

}  // namespace horde
