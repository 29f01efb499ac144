#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace horde {

class MainMenuManager;
class World;

/// Presses the menu's buttons by object path, the way a player who knows what they want would: on
/// each visit of the menu it waits `settleSeconds` of real time (so the menu has shown what it
/// shows), then presses the paths in order, one a frame, never under a full-screen ad.
class MenuPilot {
public:
    /// Real seconds the menu is looked at before the first press of a visit: its start-up loading
    /// panel covers it for 1.5 s.
    static constexpr double settleSeconds = 2.0;

    /// Chooses a visit's presses when the visit begins.
    using Planner = std::function<std::vector<std::string>(World&)>;

    explicit MenuPilot(std::vector<std::string> presses);
    explicit MenuPilot(Planner planner);

    /// The path to press before the next frame, if one is due now.
    std::optional<std::string> NextPress(World& world);

private:
    std::vector<std::string> presses;
    Planner planner;
    Ref<MainMenuManager> visit;
    double visitStart = 0.0;
    std::size_t next = 0;
};

}  // namespace horde
