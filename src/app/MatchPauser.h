#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace horde {

class GameObject;
class World;

/// Pauses and resumes the match from the player's controls, in the window and under an input script:
/// losing the window's focus (or being minimised) presses the match's pause button unless it is paused
/// already, and the Pause action (Escape or a gamepad's Start
/// unless rebound) presses the pause button or, while paused, the resume button; while the pause menu's
/// settings panel is open it presses the panel's Back button instead, and while the panel waits for a
/// control to bind it leaves the press to the panel. It presses them through the UiDriver as a player
/// would, so nothing happens where the player could not press them (during a cinematic, on an end
/// screen, under an ad).
class MatchPauser {
public:
    static constexpr std::string_view pauseOperation = "PauseButtonClick";
    static constexpr std::string_view resumeOperation = "ResumeButtonClick";
    static constexpr std::string_view closeSettingsCall = "SettingsController.Close";

    /// Before a frame, after the frame's input (the window's events or the script's) reached the world.
    void BeforeFrame(World& world, bool focusLost) const;

    /// The path of a button a player can press now whose click calls `operation` (an operation's name,
    /// or a whole call "Type.Operation"), or nothing.
    static std::optional<std::string> ReachableButton(World& world, std::string_view operation);

private:
    static bool Press(World& world, std::string_view operation);
    static std::optional<std::string> Search(const GameObject& object, std::string_view operation);
    /// Whether a settings panel in the active scene waits for a control to bind.
    static bool SettingsCapturing(const World& world);
    static bool Capturing(const GameObject& object);
};

}  // namespace horde
