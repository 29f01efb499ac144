#pragma once

#include <array>
#include <cstddef>

namespace horde {

/// Frames per second and frame times over the last second or so, shown in a corner (F3).
class FrameRateReadout {
public:
    static constexpr std::size_t window = 120;

    /// Records one frame's real duration.
    void Add(float seconds);
    float AverageSeconds() const;
    float WorstSeconds() const;
    /// Draws the readout with the renderer's counts (inside an ImGui frame).
    void Draw(int meshesDrawn, int drawCalls) const;

private:
    std::array<float, window> durations{};
    std::size_t next = 0;
    std::size_t count = 0;
};

}  // namespace horde
