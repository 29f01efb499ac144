/*
 * Opens an SDL window with an OpenGL context and releases both again. Open starts the subsystems,
 * sets the context attributes, creates the window, then its context, and last picks the swap
 * interval. A step that fails fills the error text and returns null, while the swap interval is
 * only a preference whose outcome is stored.
 */
#include "frontend/window/Window.h"

#include <SDL.h>

#include <fmt/format.h>

namespace horde {

namespace {

constexpr Uint32 subsystems = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS;

// Returns whether a sync mode was accepted, which becomes VsyncActive. False can therefore mean
// refused as well as unwanted.
bool ChooseSwapInterval(bool wanted) {
    if (!wanted) {
        SDL_GL_SetSwapInterval(0);
        return false;
    }
    // Adaptive sync tears a late frame instead of halving the rate; plain sync when that is missing.
    return SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string& error) {
    if (SDL_InitSubSystem(subsystems) != 0) {
        error = fmt::format("cannot start SDL's video: {}", SDL_GetError());
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and context, so they have to be set
    // before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (settings.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    // From here the object owns the subsystem start, so an early return cleans up through the
    // destructor. The error text is formatted first, before that cleanup runs.
    std::unique_ptr<Window> result(new Window());
    result->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      settings.width, settings.height, flags);
    if (result->window == nullptr) {
        error =
            fmt::format("cannot open a {}x{} window: {}", settings.width, settings.height, SDL_GetError());
        return nullptr;
    }
    result->context = SDL_GL_CreateContext(result->window);
    if (result->context == nullptr) {
        error = fmt::format("cannot make an OpenGL 3.3 core context: {}", SDL_GetError());
        return nullptr;
    }
    SDL_GL_MakeCurrent(result->window, result->context);
    result->vsync = ChooseSwapInterval(settings.vsync);
    return result;
}

// Also runs on a half-opened window, hence the null tests. The context goes before the window it
// was made for.
Window::~Window() {
    if (context != nullptr) {
        SDL_GL_DeleteContext(context);
    }
    if (window != nullptr) {
        SDL_DestroyWindow(window);
    }
    SDL_QuitSubSystem(subsystems);
}

glm::ivec2 Window::DrawableSize() const {
    glm::ivec2 size{0};
    SDL_GL_GetDrawableSize(window, &size.x, &size.y);
    return size;
}

glm::ivec2 Window::Size() const {
    glm::ivec2 size{0};
    SDL_GetWindowSize(window, &size.x, &size.y);
    return size;
}

void Window::Swap() const {
    SDL_GL_SwapWindow(window);
}

}  // namespace horde
