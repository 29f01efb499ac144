/*
 * Keeps the two crosshair palettes as constants and picks between them. Each choice tests for the
 * colour-blind kind alone and lets everything else fall to the standard one, so a further kind
 * needs a branch in every method.
 */
#include "game/settings/CrosshairPalette.h"

namespace horde {

namespace {
// Scales 0 to 255 channels to 0 to 1 with full opacity: Rgb(0, 114, 178) gives about 0, 0.447,
// 0.698.
constexpr Color Rgb(int r, int g, int b) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            1.0f};
}

constexpr CrosshairPalette::Colors standard = {Color{1, 1, 1, 1}, Color{0, 1, 0, 1}, Color{1, 0, 0, 1},
                                               Color{1, 0, 1, 1}};
constexpr CrosshairPalette::Colors colourBlindSafe = {Color{1, 1, 1, 1}, Rgb(0, 114, 178), Rgb(230, 159, 0),
                                                      Rgb(204, 121, 167)};
}  // namespace

const CrosshairPalette::Colors& CrosshairPalette::Of(Kind kind) {
    return kind == ColourBlindSafe ? colourBlindSafe : standard;
}

CrosshairPalette::Kind CrosshairPalette::FromSaved(int value) {
    return value == ColourBlindSafe ? ColourBlindSafe : Standard;
}

std::string_view CrosshairPalette::Caption(Kind kind) {
    return kind == ColourBlindSafe ? "Colour-blind safe" : "Standard";
}

}  // namespace horde
