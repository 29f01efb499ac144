#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "app/headless/PlayOptions.h"
#include "app/headless/RouteWalker.h"
#include "app/headless/ZoneKeeper.h"
#include "engine/physics/PhysicsQuery.h"

namespace horde {

class Camera;
class EnemyAgent;
class LookController;
class PlayerController;
class World;

/// Plays a match the way a steady player would, through the same controls a person has (keys, mouse
/// and UI clicks only, so that a recording of the input replays it): it turns the
/// view towards the nearest living enemy (one in sight before one behind a wall), walks towards it
/// while none is in sight, holds the trigger while the crosshair is on an enemy, and reloads an empty
/// gun; in a level with a shrinking zone it stays inside, fighting its way back through an enemy that
/// stands within closeQuarters in its way. In a level scripted by trigger volumes it
/// walks the level's route instead (RouteWalker), shooting what comes into sight on the way, and it
/// fetches ammunition when the gun is empty. It watches the cinematics and stops once the match is
/// decided. In Idle mode it does nothing at all.
class Autopilot {
public:
    /// Degrees per second the view turns, at most.
    static constexpr float turnSpeed = 360.0f;
    /// Metres within which an enemy in sight is fought even on the way back into the zone: it is close
    /// enough to strike, and a player walking into it, or between two, gets nowhere.
    static constexpr float closeQuarters = 2.5f;

    Autopilot(AutopilotMode mode, float frameSeconds);

    /// Sets the input and the look for the next frame.
    void BeforeFrame(World& world);

    /// Presses `button` on the end screen that is shown; why it could not, otherwise.
    static std::optional<std::string> Press(World& world, EndScreenButton button);
    /// The object name of an end-screen button ("NextButton").
    static std::string_view ButtonName(EndScreenButton button);

private:
    struct Target {
        EnemyAgent* agent = nullptr;
        glm::vec3 aimPoint{0.0f};
        bool inSight = false;
    };

    void ReleaseTaps(World& world);
    /// Lets go of every control the autopilot holds.
    static void LetGo(World& world);
    /// Walks the player across the ground towards `point`, whichever way the view faces.
    static void WalkTowards(World& world, const PlayerController& player, glm::vec3 point);
    static void StandStill(World& world);
    static void SetTrigger(World& world, bool pull, bool automatic);
    /// Whether the player may act now: alive, the match running, no cinematic playing.
    static bool MayAct(const PlayerController& player);
    /// A living enemy of the scene, with where to aim at it and how far that is.
    struct Candidate {
        EnemyAgent* agent = nullptr;
        glm::vec3 aimPoint{0.0f};
        float distance = 0.0f;
        std::size_t rosterIndex = 0;
    };

    /// The nearest living enemy, preferring one in sight of `eye`.
    std::optional<Target> ChooseTarget(World& world, glm::vec3 eye, LayerMask sightMask);
    /// Moves the mouse so that the look turns towards `aimPoint` this frame, at most turnSpeed.
    void TurnTowards(World& world, const LookController& look, const Camera& view, glm::vec3 aimPoint) const;
    /// Whether the centre of the view is on a living enemy within `range`.
    static bool OnTarget(World& world, const Camera& view, float range, LayerMask mask);

    AutopilotMode mode;
    float frameSeconds;
    bool reloadTapped = false;
    ZoneKeeper zoneKeeper;
    RouteWalker route;
    std::vector<Candidate> nearest;  ///< scratch of ChooseTarget
};

}  // namespace horde
