#pragma once

#include <string_view>

#include <imgui.h>

namespace horde {

/// Draws the UI's sprites by name as vector shapes, so the game needs no image files: "crosshair",
/// "sniper_scope", "pause", "star", "star_empty", "button", "arrow"; any other name (panels,
/// backgrounds, "") is a plain rectangle. Each is tinted by its colour.
class SpritePainter {
public:
    static void Draw(ImDrawList& list, std::string_view sprite, ImVec2 min, ImVec2 max, ImU32 color);
    /// A filled arrow head centred on `centre`, pointing `degrees` clockwise from screen right.
    static void Arrow(ImDrawList& list, ImVec2 centre, float size, float degrees, ImU32 color);

private:
    static void Crosshair(ImDrawList& list, ImVec2 min, ImVec2 max, ImU32 color);
    static void Scope(ImDrawList& list, ImVec2 min, ImVec2 max, ImU32 color);
    static void Pause(ImDrawList& list, ImVec2 min, ImVec2 max, ImU32 color);
    static void Star(ImDrawList& list, ImVec2 min, ImVec2 max, ImU32 color, bool filled);
};

}  // namespace horde
