#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "frontend/window/WindowSettings.h"

struct SDL_Window;

namespace horde {

/// The game's window with its OpenGL 3.3 core context. SDL's video and game controller subsystems are
/// started by the first window and stopped with the last one.
class Window {
public:
    /// The window, or nothing with `error` saying what failed (no display, no OpenGL 3.3).
    static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* Handle() const { return window; }
    void* GlContext() const { return context; }
    /// Pixels of the drawable area (larger than the window's size on high-density displays).
    glm::ivec2 DrawableSize() const;
    /// The window's size in the units of its pointer coordinates.
    glm::ivec2 Size() const;
    bool VsyncActive() const { return vsync; }
    void Swap() const;

private:
    Window() = default;

    SDL_Window* window = nullptr;
    void* context = nullptr;
    bool vsync = false;
};

}  // namespace horde
