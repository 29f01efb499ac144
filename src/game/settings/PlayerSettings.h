#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/input/ActionMap.h"
#include "game/settings/CrosshairPalette.h"

namespace horde {

class PreferenceStore;

/// The player's settings as saved in the preference store: "vol" and "autoShoot" with the meaning the
/// menu has always given them, and the keys of SavedKeys' settings block. Reading clamps each value
/// into its range and falls back to an action's default control for a saved binding that names none,
/// saying so in `problems`.
struct PlayerSettings {
    static constexpr float minSensitivity = 0.1f;
    static constexpr float maxSensitivity = 10.0f;
    static constexpr float minFieldOfView = 50.0f;
    static constexpr float maxFieldOfView = 110.0f;
    static constexpr float minGamepadSensitivity = 30.0f;
    static constexpr float maxGamepadSensitivity = 720.0f;

    float volume = 1.0f;
    float mouseSensitivityX = 2.0f;
    float mouseSensitivityY = 2.0f;
    bool invertY = false;
    float fieldOfView = 60.0f;
    float gamepadSensitivity = 180.0f;
    bool autoShoot = false;
    bool reduceFlashes = false;
    CrosshairPalette::Kind crosshairPalette = CrosshairPalette::Standard;
    bool subtitles = false;
    bool skipKillCam = false;
    ActionMap bindings = ActionMap::Defaults();

    /// Every setting as its saved key and the value as text ("fieldOfView", "90"), bindings included,
    /// then one "conflict" entry per control that two actions share ("R: Fire, Reload").
    std::vector<std::pair<std::string, std::string>> Entries() const;

    static PlayerSettings Read(const PreferenceStore& store, std::vector<std::string>& problems);
    /// The saved key of one binding: "keyBindingFire", "padBindingFire".
    static std::string BindingKey(InputAction action, BindingSlot slot);
    static void WriteBinding(PreferenceStore& store, InputAction action, BindingSlot slot,
                             const InputBinding& binding);
};

}  // namespace horde
