#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include <gtest/gtest.h>

#include "game/settings/CrosshairPalette.h"

namespace horde::test {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;
using Vec = std::array<double, 3>;

// Full-severity colour vision deficiency on linear RGB (Machado, Oliveira and Fernandes, 2009).
constexpr Matrix normal{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
constexpr Matrix protanopia{
    {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix deuteranopia{
    {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix tritanopia{
    {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};

double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

/// CIELAB (D65) of what a viewer with `vision` sees of the sRGB colour `color`.
Vec Seen(const Color& color, const Matrix& vision) {
    const Vec linear{Linear(color.r), Linear(color.g), Linear(color.b)};
    Vec rgb{};
    for (std::size_t i = 0; i < 3; ++i) {
        rgb[i] = std::clamp(vision[i][0] * linear[0] + vision[i][1] * linear[1] + vision[i][2] * linear[2],
                            0.0, 1.0);
    }
    const double x = (0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2]) / 0.95047;
    const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
    const double z = (0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2]) / 1.08883;
    const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

/// The smallest CIE76 difference between the three colours the crosshair uses.
double SmallestDifference(const CrosshairPalette::Colors& colors, const Matrix& vision) {
    double smallest = 1e9;
    for (std::size_t a = 0; a < 3; ++a) {
        for (std::size_t b = a + 1; b < 3; ++b) {
            const Vec p = Seen(colors[a], vision);
            const Vec q = Seen(colors[b], vision);
            smallest = std::min(smallest, std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]));
        }
    }
    return smallest;
}

// Well past the 20-odd units where two small marks start to be confused.
constexpr double clearlyApart = 40.0;

TEST(CrosshairPalette, TheSafeColoursStayClearlyApartForEveryKindOfColourVision) {
    const CrosshairPalette::Colors& safe = CrosshairPalette::Of(CrosshairPalette::ColourBlindSafe);
    for (const auto& [name, vision] :
         {std::pair{"normal", normal}, std::pair{"protanopia", protanopia},
          std::pair{"deuteranopia", deuteranopia}, std::pair{"tritanopia", tritanopia}}) {
        EXPECT_GT(SmallestDifference(safe, vision), clearlyApart) << name;
    }
}

TEST(CrosshairPalette, TheStandardGreenAndRedRunTogetherForDeuteranopes) {
    // What the safe palette is for: the standard one fails the same measure.
    EXPECT_LT(SmallestDifference(CrosshairPalette::Of(CrosshairPalette::Standard), deuteranopia),
              clearlyApart);
}

TEST(CrosshairPalette, ASavedValueOutsideThePalettesReadsAsStandard) {
    for (const int saved : {-1, 0, 2, 99}) {
        EXPECT_EQ(CrosshairPalette::FromSaved(saved), CrosshairPalette::Standard) << saved;
    }
    EXPECT_EQ(CrosshairPalette::FromSaved(1), CrosshairPalette::ColourBlindSafe);
}

}  // namespace
}  // namespace horde::test
