/*
 * Builds a PlayerSettings value from the preference store and lists one as text. Read goes setting
 * by setting and carries on after a bad entry, appending messages to the caller's `problems` list
 * without clearing it. Bindings are stored as control names under keys made by BindingKey, which
 * reading, listing and writing share, so the three agree on where a binding lives. Entries works
 * from the values in the object and does not look at the store.
 */
#include "game/settings/PlayerSettings.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/prefs/PreferenceStore.h"
#include "game/state/SavedKeys.h"

namespace horde {

namespace {
float ReadClamped(const PreferenceStore& store, const FloatKey& key, float low, float high,
                  std::vector<std::string>& problems) {
    const float saved = key.Read(store);
    // This test must come before the clamp: comparisons with NaN are false, so std::clamp would
    // hand the NaN straight back.
    if (std::isnan(saved)) {
        problems.push_back(
            fmt::format("saved setting \"{}\" is not a number; {} serves", key.name, key.defaultValue));
        return key.defaultValue;
    }
    // With limits of 1 and 10, a saved 25 becomes 10 and adds a message, while 10 itself passes
    // unchanged. The store keeps the old value, so the message returns at the next read.
    const float clamped = std::clamp(saved, low, high);
    if (clamped != saved) {
        problems.push_back(fmt::format("saved setting \"{}\" = {} is outside {} to {}; {} serves", key.name,
                                       saved, low, high, clamped));
    }
    return clamped;
}

void ReadBinding(const PreferenceStore& store, PlayerSettings& settings, InputAction action, BindingSlot slot,
                 std::vector<std::string>& problems) {
    const std::string key = PlayerSettings::BindingKey(action, slot);
    const InputBinding& fallback = ActionMap::Defaults().Binding(action, slot);
    // The default's own name stands in for a missing entry, so a binding that was never saved
    // takes the same path through Parse and Bind as a saved one.
    const std::string saved = store.GetString(key, fallback.Name());
    const std::optional<InputBinding> parsed = InputBinding::Parse(saved);
    if (!parsed) {
        problems.push_back(
            fmt::format("saved key binding \"{}\" = \"{}\" names no control; the default {} serves", key,
                        saved, fallback.Name()));
        // Nothing is bound on this path, so `settings` keeps the binding it was created with.
        return;
    }
    // Bind answers with the reason for a refusal, and an empty text means the binding was
    // accepted.
    if (const std::string refusal = settings.bindings.Bind(action, slot, *parsed); !refusal.empty()) {
        problems.push_back(fmt::format("saved key binding \"{}\": {}; the default {} serves", key, refusal,
                                       fallback.Name()));
    }
}
}  // namespace

PlayerSettings PlayerSettings::Read(const PreferenceStore& store, std::vector<std::string>& problems) {
    PlayerSettings settings;
    settings.volume = std::clamp(SavedKeys::vol.Read(store), 0.0f, 1.0f);
    settings.mouseSensitivityX =
        ReadClamped(store, SavedKeys::mouseSensitivityX, minSensitivity, maxSensitivity, problems);
    settings.mouseSensitivityY =
        ReadClamped(store, SavedKeys::mouseSensitivityY, minSensitivity, maxSensitivity, problems);
    settings.invertY = SavedKeys::invertY.IsSet(store);
    settings.fieldOfView =
        ReadClamped(store, SavedKeys::fieldOfView, minFieldOfView, maxFieldOfView, problems);
    settings.gamepadSensitivity = ReadClamped(store, SavedKeys::gamepadSensitivity, minGamepadSensitivity,
                                              maxGamepadSensitivity, problems);
    settings.autoShoot = SavedKeys::autoShoot.IsSet(store);
    settings.reduceFlashes = SavedKeys::reduceFlashes.IsSet(store);
    settings.crosshairPalette = CrosshairPalette::FromSaved(SavedKeys::crosshairPalette.Read(store));
    settings.subtitles = SavedKeys::subtitles.IsSet(store);
    settings.skipKillCam = SavedKeys::skipKillCam.IsSet(store);
    // The cast relies on the actions being numbered from 0 to actionCount - 1 without gaps; each
    // is read once per slot.
    for (std::size_t i = 0; i < ActionMap::actionCount; ++i) {
        for (const BindingSlot slot : {BindingSlot::KeyboardMouse, BindingSlot::Gamepad}) {
            ReadBinding(store, settings, static_cast<InputAction>(i), slot, problems);
        }
    }
    return settings;
}

// The result is a list of pairs and not a map, because its order matters for reading and the key
// "conflict" can occur several times.
std::vector<std::pair<std::string, std::string>> PlayerSettings::Entries() const {
    std::vector<std::pair<std::string, std::string>> entries;
    const auto add = [&entries](std::string_view key, std::string value) {
        entries.emplace_back(std::string(key), std::move(value));
    };
    const auto flag = [](bool on) { return std::string(on ? "on" : "off"); };
    // The g format drops trailing zeros, so a volume of 1.0 is listed as "1" and 0.5 as "0.5".
    add(SavedKeys::vol.name, fmt::format("{:g}", volume));
    add(SavedKeys::mouseSensitivityX.name, fmt::format("{:g}", mouseSensitivityX));
    add(SavedKeys::mouseSensitivityY.name, fmt::format("{:g}", mouseSensitivityY));
    add(SavedKeys::invertY.name, flag(invertY));
    add(SavedKeys::fieldOfView.name, fmt::format("{:g}", fieldOfView));
    add(SavedKeys::gamepadSensitivity.name, fmt::format("{:g}", gamepadSensitivity));
    add(SavedKeys::autoShoot.name, flag(autoShoot));
    add(SavedKeys::reduceFlashes.name, flag(reduceFlashes));
    add(SavedKeys::crosshairPalette.name, std::string(CrosshairPalette::Caption(crosshairPalette)));
    add(SavedKeys::subtitles.name, flag(subtitles));
    add(SavedKeys::skipKillCam.name, flag(skipKillCam));
    for (const BindingSlot slot : {BindingSlot::KeyboardMouse, BindingSlot::Gamepad}) {
        for (std::size_t i = 0; i < ActionMap::actionCount; ++i) {
            const auto action = static_cast<InputAction>(i);
            add(BindingKey(action, slot), bindings.Binding(action, slot).Name());
        }
    }
    for (const BindingSlot slot : {BindingSlot::KeyboardMouse, BindingSlot::Gamepad}) {
        for (std::size_t i = 0; i < ActionMap::actionCount; ++i) {
            const auto action = static_cast<InputAction>(i);
            // Looking at the first entry alone works when the lowest action comes first. If
            // actions 2, 5 and 7 share a control, action 2 sees 5 in front and writes the line;
            // actions 5 and 7 see 2 in front and are skipped.
            const std::vector<InputAction> others = bindings.Conflicts(action, slot);
            // Each shared control once, under the first of its actions.
            if (others.empty() || others.front() < action) {
                continue;
            }
            std::string text = bindings.Binding(action, slot).Name() + ": " + std::string(ActionName(action));
            for (const InputAction other : others) {
                text += ", " + std::string(ActionName(other));
            }
            add("conflict", text);
        }
    }
    return entries;
}

// The action's name is part of the saved key, so renaming an action makes its saved bindings
// unreachable and the defaults return. The slot's prefix keeps the keyboard and gamepad entries of
// one action apart.
std::string PlayerSettings::BindingKey(InputAction action, BindingSlot slot) {
    std::string key(slot == BindingSlot::Gamepad ? SavedKeys::PAD_BINDING : SavedKeys::KEY_BINDING);
    key += ActionName(action);
    return key;
}

// Stores the name that Parse turns back into a binding at the next Read. Only the store changes
// here; a PlayerSettings already in use keeps its bindings.
void PlayerSettings::WriteBinding(PreferenceStore& store, InputAction action, BindingSlot slot,
                                  const InputBinding& binding) {
    store.SetString(BindingKey(action, slot), binding.Name());
}

}  // namespace horde
