/*
 * Turns a sprite name and a rectangle into ImGui draw-list shapes. Draw picks the shape by
 * comparing names and hands the rectangle to one helper or fills it directly. The helpers keep no
 * state and size themselves from the rectangle, the round and pointed ones from its shorter side,
 * so they stay undistorted in a wide or tall box. Within a helper the order of calls is the
 * stacking order: what is added later covers what came before.
 */
#include "frontend/ui/SpritePainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace horde {

namespace {

ImVec2 Centre(ImVec2 min, ImVec2 max) {
    return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f};
}

// Scales the alpha byte and leaves the colour bytes alone; the product is cut, not rounded, so 255
// at a share of 0.9 gives 229. `share` has to lie in 0 to 1 for the result to fit its byte.
ImU32 WithAlpha(ImU32 color, float share) {
    const auto alpha = static_cast<ImU32>(static_cast<float>((color >> IM_COL32_A_SHIFT) & 0xFF) * share);
    return (color & ~IM_COL32_A_MASK) | (alpha << IM_COL32_A_SHIFT);
}

}  // namespace

void SpritePainter::Draw(ImDrawList& list, std::string_view sprite, ImVec2 min, ImVec2 max, ImU32 color) {
    if (sprite == "crosshair") {
        Crosshair(list, min, max, color);
    } else if (sprite == "sniper_scope") {
        Scope(list, min, max, color);
    } else if (sprite == "pause") {
        Pause(list, min, max, color);
    } else if (sprite == "star" || sprite == "star_empty") {
        Star(list, min, max, color, sprite == "star");
    } else if (sprite == "button") {
        list.AddRectFilled(min, max, color, (max.y - min.y) * 0.2f);
    } else if (sprite == "arrow") {
        Arrow(list, Centre(min, max), std::min(max.x - min.x, max.y - min.y), 0.0f, color);
    } else {
        list.AddRectFilled(min, max, color);
    }
}

void SpritePainter::Crosshair(ImDrawList& list, ImVec2 min, ImVec2 max, ImU32 color) {
    const ImVec2 c = Centre(min, max);
    const float half = std::min(max.x - min.x, max.y - min.y) * 0.5f;
    // For a 64 pixel square, half is 32, the gap 9.6 and the thickness 3.84; the minimum of 1.5
    // keeps a tiny crosshair visible.
    const float gap = half * 0.3f;
    const float thickness = std::max(1.5f, half * 0.12f);
    const ImU32 shadow = IM_COL32(0, 0, 0, 120);
    // The first pass lays a dark line two pixels wider under each arm, so the second pass's colour
    // has an outline on any background. Swapping the passes would bury the colour.
    for (int pass = 0; pass < 2; ++pass) {
        const ImU32 ink = pass == 0 ? shadow : color;
        const float width = pass == 0 ? thickness + 2.0f : thickness;
        list.AddLine({c.x - half, c.y}, {c.x - gap, c.y}, ink, width);
        list.AddLine({c.x + gap, c.y}, {c.x + half, c.y}, ink, width);
        list.AddLine({c.x, c.y - half}, {c.x, c.y - gap}, ink, width);
        list.AddLine({c.x, c.y + gap}, {c.x, c.y + half}, ink, width);
    }
    list.AddCircleFilled(c, thickness * 0.6f, color);
}

void SpritePainter::Scope(ImDrawList& list, ImVec2 min, ImVec2 max, ImU32 color) {
    const ImVec2 c = Centre(min, max);
    const float radius = std::min(max.x - min.x, max.y - min.y) * 0.5f;
    const ImU32 dark = IM_COL32(0, 0, 0, 255);
    // Everything outside the lens is dark, out to the edges of the screen.
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    // The top and bottom bands span the whole screen and the side bands only the lens's height, so
    // the four meet without overlapping.
    list.AddRectFilled({0, 0}, {screen.x, c.y - radius}, dark);
    list.AddRectFilled({0, c.y + radius}, screen, dark);
    list.AddRectFilled({0, c.y - radius}, {c.x - radius, c.y + radius}, dark);
    list.AddRectFilled({c.x + radius, c.y - radius}, {screen.x, c.y + radius}, dark);
    // The corners of the lens's square: a thick ring from the lens out past the corners.
    const int segments = 64;
    list.PushClipRect(min, max, true);
    // The stroke is centred on its radius: 1.225 less and plus half of 0.45 covers 1.0 to 1.45
    // radii, and a square's corner lies at 1.414. The clip rectangle cuts off what reaches beyond
    // the sprite.
    list.AddCircle(c, radius * 1.225f, dark, segments, radius * 0.45f);
    list.PopClipRect();
    // White is the untinted case and gets black hairlines; another tint is used as it is.
    const ImU32 line = WithAlpha(color == IM_COL32_WHITE ? IM_COL32(0, 0, 0, 255) : color, 0.9f);
    list.AddLine({c.x - radius, c.y}, {c.x + radius, c.y}, line, 2.0f);
    list.AddLine({c.x, c.y - radius}, {c.x, c.y + radius}, line, 2.0f);
    list.AddCircle(c, radius, line, segments, 3.0f);
}

void SpritePainter::Pause(ImDrawList& list, ImVec2 min, ImVec2 max, ImU32 color) {
    const float w = max.x - min.x, h = max.y - min.y;
    list.AddCircleFilled(Centre(min, max), std::min(w, h) * 0.5f, IM_COL32(0, 0, 0, 110));
    // The bars take 0.32 to 0.44 and 0.56 to 0.68 of the width, which mirror each other about the
    // middle.
    list.AddRectFilled({min.x + w * 0.32f, min.y + h * 0.28f}, {min.x + w * 0.44f, min.y + h * 0.72f}, color,
                       2.0f);
    list.AddRectFilled({min.x + w * 0.56f, min.y + h * 0.28f}, {min.x + w * 0.68f, min.y + h * 0.72f}, color,
                       2.0f);
}

void SpritePainter::Star(ImDrawList& list, ImVec2 min, ImVec2 max, ImU32 color, bool filled) {
    const ImVec2 c = Centre(min, max);
    const float outer = std::min(max.x - min.x, max.y - min.y) * 0.5f;
    const float inner = outer * 0.45f;
    ImVec2 points[10];
    for (int i = 0; i < 10; ++i) {
        // Starts at -90 degrees, which is up because screen y grows downwards, and steps by 36
        // degrees; even points are tips and odd ones notches.
        const float angle =
            -std::numbers::pi_v<float> / 2 + std::numbers::pi_v<float> * static_cast<float>(i) / 5;
        const float radius = i % 2 == 0 ? outer : inner;
        points[i] = {c.x + std::cos(angle) * radius, c.y + std::sin(angle) * radius};
    }
    if (filled) {
        // A star is not convex: fan it from the centre.
        for (int i = 0; i < 10; ++i) {
            // The modulo joins point 9 back to point 0, closing the last triangle.
            list.AddTriangleFilled(c, points[i], points[(i + 1) % 10], color);
        }
    } else {
        list.AddPolyline(points, 10, color, ImDrawFlags_Closed, std::max(2.0f, outer * 0.08f));
    }
}

void SpritePainter::Arrow(ImDrawList& list, ImVec2 centre, float size, float degrees, ImU32 color) {
    const float angle = degrees * std::numbers::pi_v<float> / 180.0f;
    const ImVec2 forward{std::cos(angle), std::sin(angle)};
    // `forward` turned by a quarter, used to spread the base to both sides.
    const ImVec2 side{-forward.y, forward.x};
    const float half = size * 0.5f;
    // At 0 degrees and size 20 the tip is 10 right of the centre, and the base corners are 10 left
    // of it and 8 above and below.
    const ImVec2 tip{centre.x + forward.x * half, centre.y + forward.y * half};
    const ImVec2 left{centre.x - forward.x * half + side.x * half * 0.8f,
                      centre.y - forward.y * half + side.y * half * 0.8f};
    const ImVec2 right{centre.x - forward.x * half - side.x * half * 0.8f,
                       centre.y - forward.y * half - side.y * half * 0.8f};
    list.AddTriangleFilled(tip, left, right, color);
    list.AddTriangle(tip, left, right, IM_COL32(0, 0, 0, 160), 1.5f);
}

}  // namespace horde
