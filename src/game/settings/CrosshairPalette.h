#pragma once

#include <array>
#include <string_view>

#include "engine/core/Color.h"

namespace horde {

/// The crosshair's faction colours, by the index the crosshair colouring uses: 0 nothing or another
/// faction, 1 faction 2 (friendly), 2 faction 0 (hostile), 3 unused.
///
/// Standard: white, green, red, magenta. Colour-blind safe: white, blue, orange and reddish purple
/// from the Okabe-Ito set, which stay apart in lightness and hue under protanopia, deuteranopia and
/// tritanopia, where green and red of the standard set do not.
class CrosshairPalette {
public:
    enum Kind { Standard = 0, ColourBlindSafe = 1, kindCount };
    using Colors = std::array<Color, 4>;

    static const Colors& Of(Kind kind);
    /// A saved value outside the kinds reads as Standard.
    static Kind FromSaved(int value);
    static std::string_view Caption(Kind kind);
};

}  // namespace horde
