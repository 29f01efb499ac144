/*
 * Keeps one process-wide copy of the player's settings and carries each change from the panel to
 * the preference store, to the objects that use it and to the controls that show it. The copy is
 * filled from the store on first use or on a reload. A setter changes the copy first, then saves
 * it, applies it where something must be told, and raises the version that watchers compare.
 * Rebinding is spread over frames: a request starts a capture, the update polls input until a
 * control or a cancel arrives, and the binding is then accepted or refused.
 */
#include "game/settings/SettingsController.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/reflect/Reflector.h"
#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/hud/UIManager.h"
#include "game/menu/MainMenuManager.h"
#include "game/state/CommonInfo.h"
#include "game/state/SavedKeys.h"
#include "platform/player/LookController.h"
#include "platform/player/PlayerController.h"
#include "platform/player/Weapon.h"

namespace horde {

// Loading the settings raises this to at least 1, so a watcher that starts from 0 reads them after
// the first load.
std::uint64_t SettingsController::version = 0;

namespace {
// Shared by every controller in the process, so it outlives a scene. While `loaded` is false this
// holds only the defaults and must be reached through Current() or Mutable().
PlayerSettings current;
bool loaded = false;

// Sets the value without notifying, because a slider wired to a setter would otherwise save and
// apply again each time the panel is merely redrawn.
void ShowSlider(const Ref<Slider>& slider, float value) {
    if (Slider* shown = slider.Get()) {
        shown->SetValueWithoutNotify(value);
    }
}

void ShowToggle(const Ref<Toggle>& toggle, bool isOn) {
    if (Toggle* shown = toggle.Get()) {
        shown->SetIsOnWithoutNotify(isOn);
    }
}

// Accepts null so that ShowBindings can pass the result of FindChild straight in; a row without
// that child is simply not labelled.
void ShowLabel(GameObject* control, const std::string& text) {
    if (control == nullptr) {
        return;
    }
    if (Text* label = control->GetComponentInChildren<Text>(true)) {
        label->text = text;
    }
}

// Lists the actions that share a control with this one, in either slot. One text runs through both
// loops, so "Also " appears once: a key shared with one action and a pad button shared with
// another give "Also Fire, Reload". No conflict gives an empty text, which clears the label.
std::string ConflictText(const ActionMap& map, InputAction action) {
    std::string text;
    for (const BindingSlot slot : {BindingSlot::KeyboardMouse, BindingSlot::Gamepad}) {
        for (const InputAction other : map.Conflicts(action, slot)) {
            text += text.empty() ? "Also " : ", ";
            text += ActionCaption(other);
        }
    }
    return text;
}
}  // namespace

// The strings are the names by which a scene sets the references and wires its controls, so a
// member renamed in C++ must keep its string here.
void SettingsController::Reflect(Reflector& r) {
    r.Field("panel", &SettingsController::panel);
    r.Field("look", &SettingsController::look);
    r.Field("player", &SettingsController::player);
    r.Field("volumeSlider", &SettingsController::volumeSlider);
    r.Field("sensitivityXSlider", &SettingsController::sensitivityXSlider);
    r.Field("sensitivityYSlider", &SettingsController::sensitivityYSlider);
    r.Field("invertYToggle", &SettingsController::invertYToggle);
    r.Field("fieldOfViewSlider", &SettingsController::fieldOfViewSlider);
    r.Field("gamepadSensitivitySlider", &SettingsController::gamepadSensitivitySlider);
    r.Field("autoShootToggle", &SettingsController::autoShootToggle);
    r.Field("reduceFlashesToggle", &SettingsController::reduceFlashesToggle);
    r.Field("colourBlindToggle", &SettingsController::colourBlindToggle);
    r.Field("subtitlesToggle", &SettingsController::subtitlesToggle);
    r.Field("skipKillCamToggle", &SettingsController::skipKillCamToggle);
    r.Field("bindingRows", &SettingsController::bindingRows);
    r.Field("bindingPrompt", &SettingsController::bindingPrompt);
    r.Operation("Refresh", &SettingsController::Refresh);
    r.Operation("SetVolume", &SettingsController::SetVolume);
    r.Operation("SetMouseSensitivityX", &SettingsController::SetMouseSensitivityX);
    r.Operation("SetMouseSensitivityY", &SettingsController::SetMouseSensitivityY);
    r.Operation("SetInvertY", &SettingsController::SetInvertY);
    r.Operation("SetFieldOfView", &SettingsController::SetFieldOfView);
    r.Operation("SetGamepadSensitivity", &SettingsController::SetGamepadSensitivity);
    r.Operation("SetAutoShoot", &SettingsController::SetAutoShoot);
    r.Operation("SetReduceFlashes", &SettingsController::SetReduceFlashes);
    r.Operation("SetColourBlindCrosshair", &SettingsController::SetColourBlindCrosshair);
    r.Operation("SetSubtitles", &SettingsController::SetSubtitles);
    r.Operation("SetSkipKillCam", &SettingsController::SetSkipKillCam);
    r.Operation("RebindKey", &SettingsController::RebindKey);
    r.Operation("RebindPad", &SettingsController::RebindPad);
    r.Operation("ResetBindings", &SettingsController::ResetBindings);
    r.Operation("Close", &SettingsController::Close);
}

const PlayerSettings& SettingsController::Current() {
    if (!loaded) {
        Reload();
    }
    return current;
}

// Current() is called for its loading alone. Without it, a setter that runs before the first read
// would change the defaults, and the later load would overwrite that change.
PlayerSettings& SettingsController::Mutable() {
    Current();
    return current;
}

// Replaces the whole copy, so a value not yet in the store is lost unless the caller keeps it, as
// Refresh does with the bindings. The version rises even when the values read are the same as
// before.
void SettingsController::Reload() {
    std::vector<std::string> problems;
    current = PlayerSettings::Read(PreferenceStore::Current(), problems);
    loaded = true;
    for (const std::string& problem : problems) {
        Log::Warning("{}", problem);
    }
    Changed();
}

// The version goes up rather than back to 0, so a watcher cannot mistake the dropped settings for
// ones it has already seen.
void SettingsController::Forget() {
    current = PlayerSettings{};
    loaded = false;
    Changed();
}

// Reads the store even if an earlier scene already loaded it, so that values saved elsewhere since
// then count. Reading comes first because the other two steps work from the shared copy.
void SettingsController::OnStart() {
    Reload();
    ApplyAll();
    ShowAll();
}

void SettingsController::ApplyAll() {
    const PlayerSettings& settings = Current();
    // The world's input has its own map, so changing the shared copy does not reach it; Bind and
    // ResetBindings repeat this assignment for the same reason.
    gameObject().GetWorld().input.Bindings() = settings.bindings;
    AudioListener::SetVolume(settings.volume);
    ApplyLook();
    ApplyFieldOfView();
    ApplyFlashes();
}

// Writes all four look values together, so each setter that touches one of them can call this
// without knowing the others.
void SettingsController::ApplyLook() const {
    if (LookController* controller = look.Get()) {
        const PlayerSettings& settings = Current();
        controller->sensitivityX = settings.mouseSensitivityX;
        controller->sensitivityY = settings.mouseSensitivityY;
        controller->invertY = settings.invertY;
        controller->gamepadSensitivity = settings.gamepadSensitivity;
    }
}

void SettingsController::ApplyFieldOfView() const {
    const float degrees = Current().fieldOfView;
    if (const PlayerController* shooter = player.Get()) {
        // While the weapon in hand is zoomed, the new angle goes to the weapon and the camera is
        // left alone; writing the camera here would break the zoomed view. Having no weapon falls
        // through to the camera.
        if (Weapon* weapon = shooter->CurrentWeapon(); weapon != nullptr && weapon->IsZoomed()) {
            weapon->SetNormalFieldOfView(degrees);
            return;
        }
    }
    if (const LookController* controller = look.Get()) {
        if (Camera* camera = controller->GetComponent<Camera>()) {
            camera->fieldOfView = degrees;
        }
    }
}

void SettingsController::ApplyFlashes() const {
    if (const PlayerController* shooter = player.Get()) {
        // Covers the weapons found under the player and not just the current one, so the setting
        // does not depend on which is in hand. The flag is the inverse of the setting: reducing
        // flashes turns the muzzle flash off.
        for (Weapon* weapon : shooter->gameObject().GetComponentsInChildren<Weapon>(true)) {
            weapon->showMuzzleFlash = !Current().reduceFlashes;
        }
    }
}

void SettingsController::ShowAll() const {
    const PlayerSettings& settings = Current();
    ShowSlider(volumeSlider, settings.volume);
    ShowSlider(sensitivityXSlider, settings.mouseSensitivityX);
    ShowSlider(sensitivityYSlider, settings.mouseSensitivityY);
    ShowToggle(invertYToggle, settings.invertY);
    ShowSlider(fieldOfViewSlider, settings.fieldOfView);
    ShowSlider(gamepadSensitivitySlider, settings.gamepadSensitivity);
    ShowToggle(autoShootToggle, settings.autoShoot);
    ShowToggle(reduceFlashesToggle, settings.reduceFlashes);
    // The palette is a kind but the control has two states, so a kind other than ColourBlindSafe
    // shows as off.
    ShowToggle(colourBlindToggle, settings.crosshairPalette == CrosshairPalette::ColourBlindSafe);
    ShowToggle(subtitlesToggle, settings.subtitles);
    ShowToggle(skipKillCamToggle, settings.skipKillCam);
    ShowBindings();
}

// Redraws all rows even when one binding changed, because a new control for one action can create
// or end a conflict shown on another action's row.
void SettingsController::ShowBindings() const {
    const GameObject* rows = bindingRows.Get();
    if (rows == nullptr) {
        return;
    }
    const ActionMap& map = Current().bindings;
    // The cast relies on the actions being numbered from 0 to actionCount - 1 without gaps. An
    // action without a row is skipped, so the panel may show only some of them.
    for (std::size_t i = 0; i < ActionMap::actionCount; ++i) {
        const auto action = static_cast<InputAction>(i);
        const GameObject* row = rows->FindChild(ActionName(action));
        if (row == nullptr) {
            continue;
        }
        // Both the action and the slot must match: while Fire waits for a gamepad button, its
        // "Pad" label shows dots and its "Key" label still shows the bound key.
        const bool waitsKey =
            capture && capture->action == action && capture->slot == BindingSlot::KeyboardMouse;
        const bool waitsPad = capture && capture->action == action && capture->slot == BindingSlot::Gamepad;
        ShowLabel(row->FindChild("Key"),
                  waitsKey ? "..." : map.Binding(action, BindingSlot::KeyboardMouse).Name());
        ShowLabel(row->FindChild("Pad"), waitsPad ? "..." : map.Binding(action, BindingSlot::Gamepad).Name());
        ShowLabel(row->FindChild("Conflict"), ConflictText(map, action));
    }
}

void SettingsController::ShowPrompt(const std::string& text) const {
    if (Text* prompt = bindingPrompt.Get()) {
        prompt->text = text;
    }
}

void SettingsController::Refresh() {
    // This has to be a copy, not a reference: Reload overwrites the shared settings in place, and
    // a reference would then give back the values just read.
    const ActionMap bindings = Current().bindings;
    Reload();
    current.bindings = bindings;  // a capture in progress or a rebind not yet read back stays
    ShowAll();
}

void SettingsController::SetVolume(float value) {
    // Mutable() has loaded the settings, so the lines below can use `current` directly. They use
    // it instead of `value` so that the clamped number is what gets saved, heard and shown: 1.4
    // becomes 1.0 in all three places.
    Mutable().volume = std::clamp(value, 0.0f, 1.0f);
    SavedKeys::vol.Write(current.volume);
    AudioListener::SetVolume(current.volume);
    // The menu's own volume control shows the same setting.
    if (MainMenuManager* menu = MainMenuManager::instance.Get()) {
        ShowSlider(menu->volSlider, current.volume);
    }
    Changed();
}

void SettingsController::SetMouseSensitivityX(float value) {
    // Clamped before saving, so 0.05 is stored as 0.1 and 12 as 10.
    Mutable().mouseSensitivityX =
        std::clamp(value, PlayerSettings::minSensitivity, PlayerSettings::maxSensitivity);
    SavedKeys::mouseSensitivityX.Write(current.mouseSensitivityX);
    ApplyLook();
    Changed();
}

void SettingsController::SetMouseSensitivityY(float value) {
    Mutable().mouseSensitivityY =
        std::clamp(value, PlayerSettings::minSensitivity, PlayerSettings::maxSensitivity);
    SavedKeys::mouseSensitivityY.Write(current.mouseSensitivityY);
    ApplyLook();
    Changed();
}

void SettingsController::SetInvertY(bool isOn) {
    Mutable().invertY = isOn;
    SavedKeys::invertY.Write(isOn);
    ApplyLook();
    Changed();
}

void SettingsController::SetFieldOfView(float value) {
    // A request for 120 is stored and applied as 110, and one for 40 as 50.
    Mutable().fieldOfView = std::clamp(value, PlayerSettings::minFieldOfView, PlayerSettings::maxFieldOfView);
    SavedKeys::fieldOfView.Write(current.fieldOfView);
    ApplyFieldOfView();
    Changed();
}

void SettingsController::SetGamepadSensitivity(float value) {
    Mutable().gamepadSensitivity =
        std::clamp(value, PlayerSettings::minGamepadSensitivity, PlayerSettings::maxGamepadSensitivity);
    SavedKeys::gamepadSensitivity.Write(current.gamepadSensitivity);
    ApplyLook();
    Changed();
}

void SettingsController::SetAutoShoot(bool isOn) {
    Mutable().autoShoot = isOn;
    SavedKeys::autoShoot.Write(isOn);
    // Match code reads this separate flag, so it has to follow the setting at once.
    CommonInfo::autoShoot = isOn;
    // The match's own switch shows the same setting.
    if (UIManager* hud = UIManager::instance.Get()) {
        ShowToggle(hud->autoShootToggle, isOn);
    }
    // The match's HUD and the main menu are updated independently, since either may be absent when
    // the switch is used.
    if (MainMenuManager* menu = MainMenuManager::instance.Get()) {
        ShowToggle(menu->autoShootToggle, isOn);
    }
    Changed();
}

void SettingsController::SetReduceFlashes(bool isOn) {
    Mutable().reduceFlashes = isOn;
    SavedKeys::reduceFlashes.Write(isOn);
    ApplyFlashes();
    Changed();
}

// Saves the palette's kind, not the toggle's state. No object is told directly here or in the two
// setters below; the raised version is the only signal they send.
void SettingsController::SetColourBlindCrosshair(bool isOn) {
    Mutable().crosshairPalette = isOn ? CrosshairPalette::ColourBlindSafe : CrosshairPalette::Standard;
    SavedKeys::crosshairPalette.Write(current.crosshairPalette);
    Changed();
}

void SettingsController::SetSubtitles(bool isOn) {
    Mutable().subtitles = isOn;
    SavedKeys::subtitles.Write(isOn);
    Changed();
}

void SettingsController::SetSkipKillCam(bool isOn) {
    Mutable().skipKillCam = isOn;
    SavedKeys::skipKillCam.Write(isOn);
    Changed();
}

void SettingsController::RebindKey(std::string action) {
    StartCapture(action, BindingSlot::KeyboardMouse);
}

void SettingsController::RebindPad(std::string action) {
    StartCapture(action, BindingSlot::Gamepad);
}

// Starts waiting for a control, or ignores the request when it was caused by the control itself.
// An unknown action name is logged and leaves a capture already in progress untouched.
void SettingsController::StartCapture(const std::string& actionName, BindingSlot slot) {
    const std::optional<InputAction> action = ActionFromName(actionName);
    if (!action) {
        Log::Error("SettingsController at {}: no action named \"{}\" to rebind", gameObject().Path(),
                   actionName);
        return;
    }
    // The row's button pressed by the very control being bound (a click's release after the press that
    // was taken, or A or Return activating the focused row) asks for nothing: the control is the answer.
    const auto sameRow = [&](const auto& other) {
        // The parameter is generic because Capture and Taken are separate types that share the
        // `action` and `slot` fields.
        return other && other->action == *action && other->slot == slot;
    };
    // Keeps the running capture with its original start frame; starting over would postpone the
    // polling.
    if (sameRow(capture)) {
        return;
    }
    // Example: a click on Fire's row binds the left mouse button on the press, and its release
    // then activates the row. The button still counts as worked, so the request is dropped.
    // Clearing `taken` makes this happen once, so the next activation starts a capture.
    if (sameRow(taken) && StillWorked(taken->control)) {
        taken.reset();
        return;
    }
    // Replaces a capture that waits on another row, so at most one is pending. The frame number
    // lets OnUpdate skip the click that led here.
    capture = Capture{*action, slot, gameObject().GetWorld().time.frameCount};
    ShowPrompt(fmt::format("Press a {} for {} (Escape cancels, Backspace clears)",
                           slot == BindingSlot::Gamepad ? "gamepad button" : "key or mouse button",
                           ActionCaption(*action)));
    ShowBindings();
}

void SettingsController::ResetBindings() {
    // Dropped first, so that a waiting capture cannot bind over the defaults and the rows redrawn
    // below show no dots.
    capture.reset();
    Mutable().bindings = ActionMap::Defaults();
    PreferenceStore& store = PreferenceStore::Current();
    for (std::size_t i = 0; i < ActionMap::actionCount; ++i) {
        const auto action = static_cast<InputAction>(i);
        for (const BindingSlot slot : {BindingSlot::KeyboardMouse, BindingSlot::Gamepad}) {
            // Writes every action in both slots, not just the changed ones, so no earlier custom
            // binding is left in the store to be read back.
            PlayerSettings::WriteBinding(store, action, slot, current.bindings.Binding(action, slot));
        }
    }
    gameObject().GetWorld().input.Bindings() = current.bindings;
    ShowPrompt("");
    ShowBindings();
    Changed();
}

void SettingsController::Close() {
    if (capture) {
        capture.reset();
        ShowPrompt("");
        ShowBindings();
    }
    if (GameObject* shown = panel.Get()) {
        shown->SetActive(false);
    }
}

std::string SettingsController::Bind(InputAction action, BindingSlot slot, InputBinding binding) {
    // The map decides, and an empty text means accepted. A refusal skips saving, the world's input
    // and the version.
    std::string refusal = Mutable().bindings.Bind(action, slot, binding);
    if (refusal.empty()) {
        PlayerSettings::WriteBinding(PreferenceStore::Current(), action, slot, binding);
        gameObject().GetWorld().input.Bindings() = current.bindings;
        Changed();
    }
    // Runs in both cases: after a success the empty text removes the "Press a ..." prompt, and
    // after a refusal the reason replaces it.
    ShowPrompt(refusal);
    ShowBindings();
    return refusal;
}

void SettingsController::OnUpdate() {
    // Comes before the early return because it is needed when no capture waits. Once the control
    // is fully let go, pressing its row counts as a real request again.
    if (taken && !StillWorked(taken->control)) {
        taken.reset();
    }
    // The click that asked for the capture is not the control to bind, whether it reached the
    // game in the frame the capture started or in the next.
    if (!capture || gameObject().GetWorld().time.frameCount <= capture->startFrame + 1) {
        // A capture started in frame 100 ignores frames 100 and 101 and is first polled in frame
        // 102.
        return;
    }
    bool cancelled = false;
    const std::optional<InputBinding> pressed = Captured(capture->slot, cancelled);
    if (!pressed && !cancelled) {
        return;
    }
    // Copied and cleared before Bind, because Bind redraws the rows and a capture still set would
    // leave the dots in place of the new control.
    const Capture done = *capture;
    capture.reset();
    if (cancelled) {
        ShowPrompt("");
        ShowBindings();
        return;
    }
    Bind(done.action, done.slot, *pressed);
    // Recorded even when the binding was refused: the release of that control would otherwise
    // activate the row and start another capture.
    taken = Taken{done.action, done.slot, *pressed};
}

// For keys and mouse buttons the frame of release counts too, because a row can be activated by
// the release. A gamepad button counts only while held, and a wheel notch has no held state, so it
// is over at once.
bool SettingsController::StillWorked(const InputBinding& control) const {
    const Input& input = gameObject().GetWorld().input;
    switch (control.kind) {
        case InputBinding::Kind::Key:
            return input.GetKey(static_cast<Key>(control.code)) ||
                   input.GetKeyUp(static_cast<Key>(control.code));
        case InputBinding::Kind::MouseButton:
            return input.GetMouseButton(control.code) || input.GetMouseButtonUp(control.code);
        case InputBinding::Kind::GamepadButton:
            return input.GetGamepadButton(static_cast<GamepadButton>(control.code));
        case InputBinding::Kind::WheelUp:
        case InputBinding::Kind::WheelDown:
        case InputBinding::Kind::None:
            return false;
    }
    return false;
}

// Needs a waiting capture, which OnUpdate has checked, since it reads the action from it. It
// returns a binding, or nothing with `cancelled` set, or nothing at all when the wait goes on. If
// several controls go down in one frame, the first in the order tested wins.
std::optional<InputBinding> SettingsController::Captured(BindingSlot slot, bool& cancelled) const {
    const Input& input = gameObject().GetWorld().input;
    if (slot == BindingSlot::Gamepad) {
        for (std::size_t i = 0; i < static_cast<std::size_t>(GamepadButton::Count); ++i) {
            const auto button = static_cast<GamepadButton>(i);
            if (input.GetGamepadButtonDown(button)) {
                return InputBinding::ForGamepad(button);
            }
        }
        // Escape is a key and cannot be a gamepad binding, so here it cancels even for Pause. A
        // gamepad button pressed in the same frame has already won.
        cancelled = input.GetKeyDown(Key::Escape);
        return std::nullopt;
    }
    // For Pause the test fails and Escape reaches the key loop below, where it is bound like
    // another key.
    if (input.GetKeyDown(Key::Escape) && capture->action != InputAction::Pause) {
        cancelled = true;
        return std::nullopt;
    }
    // Must come before the key loop, which would otherwise bind Backspace itself; a capture
    // therefore never assigns that key.
    if (input.GetKeyDown(Key::Backspace)) {
        return InputBinding{};
    }
    for (std::size_t i = 0; i < static_cast<std::size_t>(Key::Count); ++i) {
        if (input.GetKeyDown(static_cast<Key>(i))) {
            return InputBinding::ForKey(static_cast<Key>(i));
        }
    }
    for (int button = 0; button < Input::mouseButtonCount; ++button) {
        if (input.GetMouseButtonDown(button)) {
            return InputBinding::ForMouse(button);
        }
    }
    const float wheel = input.GetAxis(Input::wheelAxis);
    // Only the sign matters: 0.1 and 3.0 give the same binding, and 0 means the wheel did not
    // move.
    if (wheel != 0.0f) {
        return InputBinding::ForWheel(wheel > 0.0f);
    }
    return std::nullopt;
}

}  // namespace horde
