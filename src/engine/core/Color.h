#pragma once

namespace horde {

/// A linear RGBA colour, each channel from 0 to 1. The default is opaque white, so a tint left unset
/// leaves what it tints unchanged.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    bool operator==(const Color&) const = default;
};

}  // namespace horde
