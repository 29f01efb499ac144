/*
 * Runs the game's window: it feeds SDL events to ImGui and the world's input, lets the UI react,
 * then draws the scene with the UI and tools on top. Open builds everything or returns an error. A
 * frame is BeginFrame or BeginWatchedFrame, then Draw, then Show, which swaps the finished picture
 * onto the screen. `pointerHeld` records whether SDL's relative mouse mode is on, and both ways of
 * beginning a frame keep it in step.
 */
#include "frontend/WindowFrontend.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <fmt/format.h>
#include <imgui.h>

#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRegistry.h"
#include "frontend/render/SceneRenderer.h"
#include "frontend/ui/FrameRateReadout.h"
#include "frontend/ui/LogPanel.h"
#include "frontend/ui/UiFonts.h"
#include "frontend/ui/UiPainter.h"
#include "frontend/window/Window.h"

namespace horde {

WindowFrontend::WindowFrontend() = default;

// Also runs after an Init that failed halfway, so each part is checked first. The ImGui backends
// go before their context, and the renderer before the window, whose GL context it draws with.
WindowFrontend::~WindowFrontend() {
    if (imguiStarted) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
    }
    renderer.reset();
    if (window != nullptr) {
        SDL_SetRelativeMouseMode(SDL_FALSE);
    }
}

std::unique_ptr<WindowFrontend> WindowFrontend::Open(const WindowSettings& settings, std::string& error) {
    std::unique_ptr<WindowFrontend> frontend(new WindowFrontend());
    if (!frontend->Init(settings, error)) {
        return nullptr;
    }
    return frontend;
}

// Order matters: the window brings the GL context that the renderer and ImGui's OpenGL backend
// need, and the fonts need ImGui's context. On false, the destructor clears up what was made.
bool WindowFrontend::Init(const WindowSettings& settings, std::string& error) {
    window = Window::Open(settings, error);
    if (window == nullptr) {
        return false;
    }
    renderer = std::make_unique<SceneRenderer>();
    if (!renderer->Init(error)) {
        return false;
    }
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // the window's layout is the game's, not the user's
    io.LogFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;  // the game decides when the pointer shows
    ImGui_ImplSDL2_InitForOpenGL(window->Handle(), window->GlContext());
    ImGui_ImplOpenGL3_Init("#version 330 core");
    // Set only once the context and both backends exist, since the destructor shuts down all three
    // on this flag.
    imguiStarted = true;
    fonts = std::make_unique<UiFonts>();
    fontNotice = fonts->Build(*io.Fonts);
    io.FontDefault = fonts->FontFor(0.0f);
    ui = std::make_unique<UiPainter>(*fonts);
    logPanel = std::make_unique<LogPanel>();
    frameRate = std::make_unique<FrameRateReadout>();
    return true;
}

WindowRequests WindowFrontend::BeginFrame(World& world, float realSeconds, WindowContent* content) {
    WindowRequests requests;
    // These three are read once before the loop, so every event of this frame is judged by the
    // same state, even if F1 opens the inspector midway.
    const bool typing = ImGui::GetIO().WantTextInput;
    const bool inspectorPointer = inspector.WantsPointer();
    const bool inspectorKeyboard = inspector.WantsKeyboard();
    for (SDL_Event event; SDL_PollEvent(&event) != 0;) {
        // ImGui and the pointer tracking see every event, including those kept from the game
        // below.
        ImGui_ImplSDL2_ProcessEvent(&event);
        TrackPointer(event);
        // Repeats are ignored, or holding F1 down would make the inspector flicker open and shut.
        if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_F1 &&
            event.key.repeat == 0) {
            inspector.Toggle();
        }
        // Letters typed into a field are not the game's; releases still are, or a key held when the
        // typing began would stay held.
        if ((typing && event.type == SDL_KEYDOWN) ||
            InspectorWindow::KeepsFromGame(event, inspectorPointer, inspectorKeyboard)) {
            continue;
        }
        mapper.Handle(event, world.input, requests);
        if (event.type == SDL_WINDOWEVENT) {
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                focused = true;
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                       event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                focused = false;
            }
        }
    }
    mapper.BeforeFrame(world.input, realSeconds);
    if (inspector.IsOpen()) {
        // The pointer is free to reach the inspector; the view does not follow it.
        world.input.SetAxis("Mouse X", 0.0f);
        world.input.SetAxis("Mouse Y", 0.0f);
    }
    ApplyToggles(requests, realSeconds);

    // Filled from the world's input after the mapper has run, so the UI sees this frame's clicks.
    UiPainter::Pointer pointer;
    pointer.position = world.input.MousePosition();
    pointer.pressed = world.input.GetMouseButtonDown(0);
    pointer.held = world.input.GetMouseButton(0);
    pointer.released = world.input.GetMouseButtonUp(0);
    pointer.free = !pointerHeld;
    // While the pointer is locked the game has the controls, so navigation and activation do not
    // reach the UI.
    if (!pointerHeld) {
        ui->Navigate(requests.navigateX, requests.navigateY);
        if (requests.activate) {
            ui->Activate();
        }
    }
    ui->Interact(world, pointer, content);
    // Comes after Interact, so a click that pauses the game or changes the pointer lock takes
    // effect in this same frame.
    UpdatePointerLock(world);
    return requests;
}

void WindowFrontend::ApplyToggles(const WindowRequests& requests, float realSeconds) {
    // Counted even while the readout is hidden, so it has figures as soon as it is shown.
    frameRate->Add(realSeconds);
    showFrameRate ^= requests.toggleFrameRate;
    showLog ^= requests.toggleLog;
    if (requests.toggleFullscreen) {
        // SDL is asked for the present state instead of keeping a flag here that could drift from
        // it.
        const bool full = (SDL_GetWindowFlags(window->Handle()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        SDL_SetWindowFullscreen(window->Handle(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
}

// A frame without a world to play in: events go to `watchedInput`, which is ended at once, and
// only the window requests are acted on.
WindowRequests WindowFrontend::BeginWatchedFrame(float realSeconds) {
    WindowRequests requests;
    for (SDL_Event event; SDL_PollEvent(&event) != 0;) {
        ImGui_ImplSDL2_ProcessEvent(&event);
        mapper.Handle(event, watchedInput, requests);
    }
    mapper.BeforeFrame(watchedInput, realSeconds);
    watchedInput.EndFrame();
    ApplyToggles(requests, realSeconds);
    // Clearing `pointerHeld` as well lets UpdatePointerLock lock the pointer again when normal
    // frames resume.
    if (pointerHeld) {
        SDL_SetRelativeMouseMode(SDL_FALSE);
        pointerHeld = false;
    }
    SDL_ShowCursor(SDL_ENABLE);
    return requests;
}

// Locks the pointer only while the game asks for it, time is running, the window has focus and the
// inspector is closed. SDL's mode is switched only on a change. At time scale 0 the pointer is let
// go, but the cursor shows only if the game wants it visible or the inspector is open.
void WindowFrontend::UpdatePointerLock(const World& world) {
    const bool hold =
        world.input.PointerLocked() && world.time.timeScale > 0.0f && focused && !inspector.IsOpen();
    if (hold != pointerHeld) {
        SDL_SetRelativeMouseMode(hold ? SDL_TRUE : SDL_FALSE);
        pointerHeld = hold;
    }
    SDL_ShowCursor(!hold && (world.input.PointerVisible() || inspector.IsOpen()) ? SDL_ENABLE : SDL_DISABLE);
}

void WindowFrontend::TrackPointer(const SDL_Event& event) {
    if (event.type == SDL_MOUSEMOTION) {
        pointerAt = {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)};
    } else if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
        pointerAt = {static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
    }
}

// Must run before ImGui::NewFrame, as the font atlas may not change during a frame. The default
// font is fetched again and the texture uploaded anew, or ImGui would go on using the old ones.
void WindowFrontend::RebuildFontsIfNeeded() {
    if (!fonts->NeedsRebuild()) {
        return;
    }
    fonts->Rebuild();
    ImGui::GetIO().FontDefault = fonts->FontFor(0.0f);
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
}

void WindowFrontend::Draw(World& world, WindowContent* content) {
    RebuildFontsIfNeeded();
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    if (inspector.IsOpen()) {
        // ImGui's SDL backend reads the pointer only while the window has the keyboard focus; the events
        // say where it is in any case.
        ImGui::GetIO().MousePos = {pointerAt.x, pointerAt.y};
    }
    // The pointer position set above must be in place by now, because NewFrame takes in the input
    // for the whole frame.
    ImGui::NewFrame();

    // The drawable size is in pixels and the window size in screen units; they differ on
    // high-density displays. The scene uses the first, the UI the second.
    const glm::ivec2 drawable = window->DrawableSize();
    const glm::ivec2 size = window->Size();
    const CameraRegistry* cameras = world.FindSystem<CameraRegistry>();
    const Camera* camera = cameras != nullptr ? cameras->Rendering() : nullptr;
    // Cleared even without content, so nothing from an earlier frame is drawn again. The vectors
    // keep their memory.
    billboards.clear();
    arrows.clear();
    if (content != nullptr) {
        content->CollectBillboards(world, billboards);
        // Arrows need a camera to be seen from, and a height of 0 would make the aspect a division
        // by zero.
        if (camera != nullptr && drawable.y > 0) {
            content->CollectArrows(world, *camera,
                                   static_cast<float>(drawable.x) / static_cast<float>(drawable.y), arrows);
        }
    }
    renderer->Draw(world, camera, drawable, billboards);
    ui->Draw(world, glm::vec2(size), arrows, content);
    if (showFrameRate) {
        frameRate->Draw(renderer->LastStats().meshesDrawn, renderer->LastStats().drawCalls);
    }
    if (showLog) {
        logPanel->Draw();
    }
    inspector.Draw(world, PreferenceStore::Current());
    ImGui::Render();
    // ImGui's shapes reach the framebuffer only here, after the scene, and so lie on top of it.
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

Screenshot WindowFrontend::Capture() const {
    return Screenshot::Capture(window->DrawableSize());
}

void WindowFrontend::Show() {
    window->Swap();
}

}  // namespace horde
