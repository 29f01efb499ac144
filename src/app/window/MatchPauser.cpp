/*
 * Pauses the match on Escape or lost focus by pressing the game's own buttons, found by the
 * operation their click calls carry. Whether the resume button can be reached also tells a paused
 * match from a running one, so no separate flag has to be kept in step with the game.
 */
#include "app/window/MatchPauser.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiDriver.h"

namespace horde {

void MatchPauser::BeforeFrame(World& world, bool focusLost) const {
    const bool escape = world.input.GetKeyDown(Key::Escape);
    if (!focusLost && !escape) {
        return;
    }
    // Paused already when the pause menu's resume button is there to press.
    if (ReachableButton(world, resumeOperation)) {
        // Only Escape with the focus kept resumes. Losing the focus while paused leaves the pause
        // alone, even if Escape went down in the same frame.
        if (escape && !focusLost) {
            Press(world, resumeOperation);
        }
        return;
    }
    // Where no pause button is reachable, Press finds no path and nothing happens.
    Press(world, pauseOperation);
}

bool MatchPauser::Press(World& world, std::string_view operation) {
    const std::optional<std::string> path = ReachableButton(world, operation);
    return path && UiDriver(world).Click(*path);
}

std::optional<std::string> MatchPauser::ReachableButton(World& world, std::string_view operation) {
    const Scene* active = world.ActiveScene();
    if (active == nullptr) {
        return std::nullopt;
    }
    for (const auto& root : active->GetRoots()) {
        if (std::optional<std::string> path = Search(*root, operation)) {
            return path;
        }
    }
    return std::nullopt;
}

std::optional<std::string> MatchPauser::Search(const GameObject& object, std::string_view operation) {
    if (!object.IsActiveInHierarchy()) {
        return std::nullopt;
    }
    // A button that cannot be pressed is passed over, but its children are still searched; the
    // first match in depth-first order wins.
    if (const Button* button = object.GetComponent<Button>(); button != nullptr && button->IsInteractable()) {
        for (const EditorCall& call : button->onClickCalls.calls) {
            if (call.OperationName() == operation) {
                return object.Path();
            }
        }
    }
    for (const auto& child : object.GetChildren()) {
        if (std::optional<std::string> path = Search(*child, operation)) {
            return path;
        }
    }
    return std::nullopt;
}

}  // namespace horde
