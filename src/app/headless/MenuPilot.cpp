/*
 * Hands out the next button path while a menu exists, and starts the list and the settle timer
 * afresh when the menu instance changes.
 */
#include "app/headless/MenuPilot.h"

#include "engine/core/World.h"
#include "game/menu/MainMenuManager.h"
#include "platform/ads/AdSimulation.h"

namespace horde {

MenuPilot::MenuPilot(std::vector<std::string> menuPresses) : presses(std::move(menuPresses)) {}

MenuPilot::MenuPilot(Planner visitPlanner) : planner(std::move(visitPlanner)) {}

std::optional<std::string> MenuPilot::NextPress(World& world) {
    MainMenuManager* menu = MainMenuManager::instance.Get();
    if (menu == nullptr) {
        return std::nullopt;
    }
    if (visit.Get() != menu) {
        visit = menu;
        visitStart = world.time.unscaledTime;
        next = 0;
        if (planner) {
            presses = planner(world);
        }
    }
    // With settleSeconds at 2.0, a visit begun at 10.0 gives no press before 12.0.
    if (next >= presses.size() || world.time.unscaledTime - visitStart < settleSeconds) {
        return std::nullopt;
    }
    // A person cannot reach the menu's buttons under a full-screen ad.
    if (AdSimulation* ads = world.FindSystem<AdSimulation>(); ads != nullptr && ads->Screen().IsBusy()) {
        // `next` stays put, so the press is postponed, not lost.
        return std::nullopt;
    }
    return presses[next++];
}

}  // namespace horde
