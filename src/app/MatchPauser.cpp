/*
 * Turns a pause press or a loss of focus into a click on a button of the active scene. It keeps no
 * state of its own: whether the match is paused is read from the buttons that can be reached at
 * that moment. BeforeFrame decides which operation to press, Press clicks it, and a depth-first
 * search over the scene's objects finds the button.
 */
#include "app/MatchPauser.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiDriver.h"
#include "game/settings/SettingsController.h"

namespace horde {

void MatchPauser::BeforeFrame(World& world, bool focusLost) const {
    // A capture takes the press as the control to bind (or as its cancel).
    const bool pause = world.input.GetActionDown(InputAction::Pause) && !SettingsCapturing(world);
    if (!focusLost && !pause) {
        return;
    }
    // Paused already when the pause menu's resume button is there to press.
    if (ReachableButton(world, resumeOperation)) {
        // The order matters: closing the settings is tried first, and the match resumes just when
        // no such button could be pressed. One press therefore goes back one step. Focus loss
        // while paused changes nothing, even if the pause action arrives in the same frame.
        if (pause && !focusLost && !Press(world, closeSettingsCall)) {
            Press(world, resumeOperation);
        }
        return;
    }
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
    // Roots are tried in order and the first match wins.
    for (const auto& root : active->GetRoots()) {
        if (std::optional<std::string> path = Search(*root, operation)) {
            return path;
        }
    }
    return std::nullopt;
}

std::optional<std::string> MatchPauser::Search(const GameObject& object, std::string_view operation) {
    // An inactive object ends the search of its whole subtree, so buttons on hidden panels are not
    // found.
    if (!object.IsActiveInHierarchy()) {
        return std::nullopt;
    }
    if (const Button* button = object.GetComponent<Button>(); button != nullptr && button->IsInteractable()) {
        for (const EditorCall& call : button->onClickCalls.calls) {
            // Two spellings match: the bare operation, as in "ResumeButtonClick", or the whole
            // call, as in "SettingsController.Close", which tells apart types that share an
            // operation name.
            if (call.OperationName() == operation || call.call == operation) {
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

bool MatchPauser::SettingsCapturing(const World& world) {
    const Scene* active = world.ActiveScene();
    if (active == nullptr) {
        return false;
    }
    for (const auto& root : active->GetRoots()) {
        if (Capturing(*root)) {
            return true;
        }
    }
    return false;
}

bool MatchPauser::Capturing(const GameObject& object) {
    if (!object.IsActiveInHierarchy()) {
        return false;
    }
    // A controller that is not capturing does not end the search; its children are still visited.
    if (const auto* settings = object.GetComponent<SettingsController>();
        settings != nullptr && settings->IsCapturing()) {
        return true;
    }
    for (const auto& child : object.GetChildren()) {
        if (Capturing(*child)) {
            return true;
        }
    }
    return false;
}

}  // namespace horde
