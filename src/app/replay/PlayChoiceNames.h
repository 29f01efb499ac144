/*
 * Holds fixed tables that pair enum values with words, and two lookups that search any of them in
 * either direction. The recorder writes these words into its file, so changing one changes the
 * recording format. The lookups scan a table from the front and return the first match.
 */
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "app/headless/PlayOptions.h"
#include "engine/ui/UiActionObserver.h"
#include "frontend/WindowContent.h"
#include "game/state/StoredEnums.h"

namespace horde {

/// The words a recording uses for the choices of a run and for control actions, both ways.
class PlayChoiceNames {
public:
    // The array size must match the number of pairs: a larger one compiles, but leaves a
    // value-initialised pair with an empty word at the end.
    static constexpr std::array<std::pair<BattleType, std::string_view>, 4> modes{
        {{BattleType::Story, "story"},
         {BattleType::Infinite, "infinite"},
         {BattleType::BossBattles, "boss"},
         {BattleType::Sniper, "sniper"}}};
    static constexpr std::array<std::pair<EndScreenButton, std::string_view>, 4> presses{
        {{EndScreenButton::None, "none"},
         {EndScreenButton::Next, "next"},
         {EndScreenButton::Restart, "restart"},
         {EndScreenButton::Home, "home"}}};
    // The recorder uses these words for the driver only when no script is set; otherwise it writes
    // "script".
    static constexpr std::array<std::pair<AutopilotMode, std::string_view>, 2> autopilots{
        {{AutopilotMode::Fight, "fight"}, {AutopilotMode::Idle, "idle"}}};
    // The word also tells which values follow the control's path on the recorder's line: a toggle
    // has 0 or 1, a drag two coordinates, a click none.
    static constexpr std::array<std::pair<UiAction, std::string_view>, 8> uiActions{
        {{UiAction::Click, "click"},
         {UiAction::Tap, "tap"},
         {UiAction::SetToggle, "toggle"},
         {UiAction::Slide, "slide"},
         {UiAction::Type, "type"},
         {UiAction::BeginDrag, "drag-begin"},
         {UiAction::DragTo, "drag"},
         {UiAction::EndDrag, "drag-end"}}};
    static constexpr std::array<std::pair<OverlayAction, std::string_view>, 3> adActions{
        {{OverlayAction::Close, "close"}, {OverlayAction::Skip, "skip"}, {OverlayAction::Click, "click"}}};

    // A value without an entry gives "?", which is no word of these tables, so ValueOf does not
    // turn it back into a value.
    template <typename Value, std::size_t count>
    static std::string_view NameOf(const std::array<std::pair<Value, std::string_view>, count>& table,
                                   Value value) {
        for (const auto& [candidate, name] : table) {
            if (candidate == value) {
                return name;
            }
        }
        return "?";
    }
    // An unknown word gives nothing, leaving it to the caller to reject it.
    template <typename Value, std::size_t count>
    static std::optional<Value> ValueOf(const std::array<std::pair<Value, std::string_view>, count>& table,
                                        std::string_view name) {
        for (const auto& [value, candidate] : table) {
            if (candidate == name) {
                return value;
            }
        }
        return std::nullopt;
    }
};

}  // namespace horde
