#pragma once

namespace horde {

/// The size of a banner in density-independent pixels.
struct AdSize {
    int width = 0;
    int height = 0;

    /// The standard banner, 320 × 50.
    static constexpr AdSize Banner() { return {320, 50}; }
    /// The medium rectangle, 300 × 250.
    static constexpr AdSize MediumRectangle() { return {300, 250}; }

    bool operator==(const AdSize&) const = default;
};

}  // namespace horde
