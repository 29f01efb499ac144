#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/Input.h"
#include "frontend/WindowContent.h"
#include "frontend/input/InputMapper.h"
#include "frontend/inspector/InspectorWindow.h"
#include "frontend/render/Billboard.h"
#include "frontend/render/Screenshot.h"
#include "frontend/window/WindowSettings.h"

namespace horde {

class FrameRateReadout;
class LogPanel;
class SceneRenderer;
class UiFonts;
class UiPainter;
class Window;
class World;

/// What a person sees of a world, and how they reach it: the window, its input into the world's Input,
/// the 3D scene, the UI drawn with Dear ImGui, the frame rate readout (F3), the log panel (the key
/// left of 1), the inspector (F1) and full screen (F11). One frame is BeginFrame, the world's Step, Draw,
/// then Show (Capture before Show for a screenshot).
///
/// The pointer is held (hidden, relative motion) while the game asks for it and time runs, and the
/// window has the focus; it is free in menus, on end screens, while paused, under an overlay and while
/// the inspector is open. What the inspector takes (the pointer over it, keys typed into it) is not the
/// game's, and the view does not follow the freed pointer.
class WindowFrontend {
public:
    /// The frontend, or nothing with `error` saying what failed (the window, OpenGL, a shader).
    static std::unique_ptr<WindowFrontend> Open(const WindowSettings& settings, std::string& error);
    ~WindowFrontend();
    WindowFrontend(const WindowFrontend&) = delete;
    WindowFrontend& operator=(const WindowFrontend&) = delete;

    /// Before the world's frame: reads the window's events into `world.input`, lets the UI act on
    /// clicks and navigation, and says what else the events ask.
    WindowRequests BeginFrame(World& world, float realSeconds, WindowContent* content);
    /// Before a frame whose input comes from elsewhere (a replay): reads the window's events only for
    /// what they ask of the window (closing, the readouts, full screen); the world's input and its UI are
    /// left alone, and the pointer stays free.
    WindowRequests BeginWatchedFrame(float realSeconds);
    /// After the world's frame: draws it.
    void Draw(World& world, WindowContent* content);
    /// The frame just drawn, read back.
    Screenshot Capture() const;
    void Show();

    const Window& GetWindow() const { return *window; }
    /// Line for the log when fonts were missing at start, else empty.
    const std::string& FontNotice() const { return fontNotice; }
    const SceneRenderer& Renderer() const { return *renderer; }
    /// The inspector; its Gate() says whether the world's frame runs.
    InspectorWindow& Inspector() { return inspector; }

private:
    WindowFrontend();
    bool Init(const WindowSettings& settings, std::string& error);
    void UpdatePointerLock(const World& world);
    /// The readouts and full screen the events asked for; the frame's time into the frame rate.
    void ApplyToggles(const WindowRequests& requests, float realSeconds);
    void TrackPointer(const SDL_Event& event);
    void RebuildFontsIfNeeded();

    std::unique_ptr<Window> window;
    std::unique_ptr<SceneRenderer> renderer;
    std::unique_ptr<UiFonts> fonts;
    std::unique_ptr<UiPainter> ui;
    std::unique_ptr<LogPanel> logPanel;
    std::unique_ptr<FrameRateReadout> frameRate;
    InputMapper mapper;
    /// Where the events of a watched frame go, away from the world's.
    Input watchedInput;
    InspectorWindow inspector;
    /// Where the events last put the pointer, in window pixels.
    glm::vec2 pointerAt{0.0f};
    std::vector<Billboard> billboards;
    std::vector<ScreenArrow> arrows;
    std::string fontNotice;
    bool imguiStarted = false;
    bool pointerHeld = false;
    bool focused = true;
    bool showFrameRate = false;
    bool showLog = false;
};

}  // namespace horde
