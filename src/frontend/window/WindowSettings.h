#pragma once

#include <string>

namespace horde {

/// How the game window opens.
struct WindowSettings {
    static constexpr int defaultWidth = 1280;
    static constexpr int defaultHeight = 720;

    int width = defaultWidth;
    int height = defaultHeight;
    /// Borderless full screen at the desktop's resolution.
    bool fullscreen = false;
    /// Waits for the display's refresh when the driver offers it (adaptive first, then plain).
    bool vsync = true;
    /// Kept off screen, for tests and benchmarks that only read back what was drawn.
    bool hidden = false;
    std::string title = "Horde";
};

}  // namespace horde
