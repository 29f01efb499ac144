#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/ActionMap.h"
#include "game/settings/PlayerSettings.h"

namespace horde {

class GameObject;
class LookController;
class PlayerController;
class Reflector;
class Slider;
class Text;
class Toggle;

/// The settings panel's controller, in the menu and in the match's pause menu. Each handler saves
/// its setting and applies it at once: the listener volume ("vol"), the look controller's mouse and
/// gamepad sensitivity and invert Y, the player camera's field of view, auto-shoot ("autoShoot" and
/// CommonInfo), muzzle flashes, the crosshair palette, subtitles, kill-cam skipping and the key
/// bindings of the world's input. When it starts it reads everything saved, applies it and shows it.
///
/// Rebinding: RebindKey("Fire") (or RebindPad) waits for the next key, mouse button, wheel notch or
/// gamepad button and binds it; Escape cancels (except for Pause, which Escape may be), Backspace
/// unbinds. Conflicts are shown beside each row, never resolved behind the player's back. A row
/// pressed again by the control it waits for, or has just taken, asks for no new capture: the click's
/// release and the pad's A or Return activating the focused row are that control, not a request.
///
/// Designer notes: `bindingRows` holds a child per action named after it ("Fire"), each with
/// children "Key" and "Pad" (buttons whose first Text child shows the control) and "Conflict" (a
/// Text). Every reference may be left empty; what is not set is not shown or applied.
class SettingsController final : public Component {
public:
    static void Reflect(Reflector& r);

    void OnStart() override;
    void OnUpdate() override;

    /// The settings as last read or set; the same in every scene of the process.
    static const PlayerSettings& Current();
    /// Grows with every change, so watchers re-read only when something changed.
    static std::uint64_t Version() { return version; }
    /// Reads the store again (the current preference store).
    static void Reload();
    /// Drops what was read, so the next Current() reads the store afresh (tests only).
    static void Forget();

    /// Reads what was saved elsewhere (the menu's own volume and auto-shoot controls) and shows it;
    /// bound to the button that opens the panel.
    void Refresh();
    void SetVolume(float value);
    void SetMouseSensitivityX(float value);
    void SetMouseSensitivityY(float value);
    void SetInvertY(bool isOn);
    void SetFieldOfView(float value);
    void SetGamepadSensitivity(float value);
    void SetAutoShoot(bool isOn);
    void SetReduceFlashes(bool isOn);
    void SetColourBlindCrosshair(bool isOn);
    void SetSubtitles(bool isOn);
    void SetSkipKillCam(bool isOn);
    void RebindKey(std::string action);
    void RebindPad(std::string action);
    /// Every action back to its default controls.
    void ResetBindings();
    /// Hides `panel` and drops a capture that waits: the panel's Back button, and Pause while it is
    /// open.
    void Close();
    /// Binds at once, as a capture would (for scripts and tests): "" when bound, else why not.
    std::string Bind(InputAction action, BindingSlot slot, InputBinding binding);
    bool IsCapturing() const { return capture.has_value(); }

    // Configured in the scene.
    Ref<GameObject> panel;
    Ref<LookController> look;
    Ref<PlayerController> player;
    Ref<Slider> volumeSlider;
    Ref<Slider> sensitivityXSlider;
    Ref<Slider> sensitivityYSlider;
    Ref<Toggle> invertYToggle;
    Ref<Slider> fieldOfViewSlider;
    Ref<Slider> gamepadSensitivitySlider;
    Ref<Toggle> autoShootToggle;
    Ref<Toggle> reduceFlashesToggle;
    Ref<Toggle> colourBlindToggle;
    Ref<Toggle> subtitlesToggle;
    Ref<Toggle> skipKillCamToggle;
    Ref<GameObject> bindingRows;
    /// Shows "Press a key for Fire" while a capture waits, and why a binding was refused.
    Ref<Text> bindingPrompt;

private:
    struct Capture {
        InputAction action;
        BindingSlot slot;
        std::uint64_t startFrame;
    };

    struct Taken {
        InputAction action;
        BindingSlot slot;
        InputBinding control;
    };

    static PlayerSettings& Mutable();
    static void Changed() { ++version; }
    void StartCapture(const std::string& actionName, BindingSlot slot);
    std::optional<InputBinding> Captured(BindingSlot slot, bool& cancelled) const;
    void ApplyAll();
    void ApplyLook() const;
    void ApplyFieldOfView() const;
    void ApplyFlashes() const;
    void ShowAll() const;
    void ShowBindings() const;
    void ShowPrompt(const std::string& text) const;

    /// Whether `control` is held or was let go this frame.
    bool StillWorked(const InputBinding& control) const;

    std::optional<Capture> capture;
    /// The control the last capture took, while it is held or let go this frame.
    std::optional<Taken> taken;

    static std::uint64_t version;
};

}  // namespace horde
