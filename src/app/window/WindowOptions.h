#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/window/WindowSettings.h"

namespace horde {

/// A frame to write as a PNG file, counted from 1 (the first frame shown).
struct ScreenshotRequest {
    int frame = 1;
    std::filesystem::path file;

    /// "FRAME:FILE", such as "120:shots/timer.png"; nothing with `error` saying what is wrong.
    static std::optional<ScreenshotRequest> Parse(std::string_view text, std::string& error);
};

/// How `horde play` runs in a window, beyond what every match is played with.
struct WindowOptions {
    WindowSettings window;
    std::vector<ScreenshotRequest> screenshots;
    /// Frames of this fixed duration instead of real time (the --frame-seconds option), so a window
    /// run repeats exactly as a headless one does.
    std::optional<float> fixedFrameSeconds;
    /// Stop after this many frames (the --frames option); without it the window runs until closed.
    std::optional<int> frameLimit;
    /// The autopilot plays instead of a person (the --autopilot option given), as a demonstration.
    bool autopilot = false;

    /// The first transcript line of a window session: "window play: 1280x720; seed 7; autopilot".
    static std::string PlayLine(const WindowSettings& settings, std::uint64_t seed, std::string_view driver);
    /// "WIDTHxHEIGHT", such as "1280x720", into `settings`; false with `error` when it is not a size.
    static bool ParseSize(std::string_view text, WindowSettings& settings, std::string& error);
};

}  // namespace horde
