#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include "app/OpeningSeconds.h"
#include "app/window/WindowRunner.h"
#include "engine/anim/Timeline.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Key.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneFileLoader.h"
#include "engine/ui/RectTransform.h"
#include "frontend/WindowFrontend.h"
#include "frontend/inspector/InspectorWindow.h"
#include "frontend/ui/UiPainter.h"
#include "support/XvfbDisplay.h"

namespace horde::test {
namespace {

/// The window frontend over a small world ("Yard": /Player/Head with a camera, /Sign with a timeline),
/// driven by SDL events as a person's keys and pointer would send them, one frame at a time as the
/// window runner runs them.
class InspectorWindowTest : public ::testing::Test {
protected:
    static constexpr float frameSeconds = 1.0f / 30.0f;

    void SetUp() override {
        ASSERT_EQ(XvfbDisplay::Ensure(), "");
        WindowSettings settings;
        settings.hidden = true;
        std::string error;
        frontend = WindowFrontend::Open(settings, error);
        ASSERT_NE(frontend, nullptr) << error;
        world.RegisterScene("Yard", [](Scene& scene) {
            GameObject& player = scene.CreateObject("Player");
            scene.CreateObject("Head", &player).AddComponent<Camera>();
            scene.CreateObject("Sign").AddComponent<Timeline>();
            return true;
        });
        ASSERT_TRUE(world.LoadSceneNow("Yard"));
        Frame();
    }

    InspectorWindow& Inspector() { return frontend->Inspector(); }
    GameObject& Object(const char* path) { return *world.ActiveScene()->FindByPath(path); }
    Timeline& SignTimeline() { return *Object("/Sign").GetComponent<Timeline>(); }

    void Frame() {
        frontend->BeginFrame(world, frameSeconds, nullptr);
        if (FrameGate& gate = Inspector().Gate(); gate.TakeFrame()) {
            world.Step(frameSeconds);
        }
        frontend->Draw(world, nullptr);
        frontend->Show();
    }

    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    /// A key pressed for one frame; whether the game's input saw it held.
    bool Tap(SDL_Scancode scancode, std::optional<Key> key = std::nullopt) {
        bool seen = false;
        for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event event{};
            event.type = type;
            event.key.type = type;
            event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.key.keysym.scancode = scancode;
            event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
            Push(event);
            Frame();
            seen = seen || (key && world.input.GetKey(*key));
        }
        return seen;
    }

    void Type(const char* text) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        std::strncpy(event.text.text, text, sizeof(event.text.text) - 1);
        Push(event);
        Frame();
    }

    /// A left click at the control's centre, or at its right end (in a text box, after its text).
    void Click(const std::string& control, bool atRightEnd = false) {
        const std::optional<Rect> where = Inspector().Where(control);
        ASSERT_TRUE(where) << control << " is not on screen";
        const float x = atRightEnd ? where->x + where->width - 4.0f : where->x + where->width / 2;
        ClickAt(x, where->y + where->height / 2);
    }

    /// A left click at a point of the window; whether the game's input saw the button held.
    bool ClickAt(float windowX, float windowY) {
        const int x = static_cast<int>(windowX);
        const int y = static_cast<int>(windowY);
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.x = x;
        motion.motion.y = y;
        Push(motion);
        Frame();
        bool seen = false;
        for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event button{};
            button.type = type;
            button.button.button = SDL_BUTTON_LEFT;
            button.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            button.button.clicks = 1;
            button.button.x = x;
            button.button.y = y;
            Push(button);
            Frame();
            seen = seen || world.input.GetMouseButton(0);
        }
        return seen;
    }

    void OpenOnSign() {
        Tap(SDL_SCANCODE_F1);
        ASSERT_TRUE(Inspector().IsOpen());
        Frame();
        Click("object:/Sign");
        ASSERT_EQ(Inspector().Selected(), &Object("/Sign"));
    }

    World world;
    std::unique_ptr<WindowFrontend> frontend;
};

TEST_F(InspectorWindowTest, F1OpensItAndClosesIt) {
    EXPECT_FALSE(Inspector().IsOpen());
    EXPECT_FALSE(Inspector().Where("pause"));
    Tap(SDL_SCANCODE_F1);
    EXPECT_TRUE(Inspector().IsOpen());
    Frame();
    EXPECT_TRUE(Inspector().Where("pause")) << "drawn";
    EXPECT_TRUE(Inspector().Where("object:/Player"));
    EXPECT_FALSE(Inspector().Where("object:/Player/Head")) << "children wait until their parent is opened";
    Tap(SDL_SCANCODE_F1);
    EXPECT_FALSE(Inspector().IsOpen());
    EXPECT_FALSE(Inspector().Where("pause"));
}

TEST_F(InspectorWindowTest, WhatTheInspectorTakesNeverReachesTheGame) {
    EXPECT_TRUE(ClickAt(300, 300)) << "closed, clicks are the game's";
    OpenOnSign();
    EXPECT_FALSE(ClickAt(Inspector().Where("pause")->x + 2, Inspector().Where("pause")->y + 2))
        << "a click on it";
    EXPECT_TRUE(ClickAt(300, 300)) << "a click beside it";
    EXPECT_TRUE(Tap(SDL_SCANCODE_R, Key::R)) << "keys, until something is typed into it";
    Click("field:Timeline.target");
    EXPECT_FALSE(Tap(SDL_SCANCODE_R, Key::R)) << "a key typed into a field";
    Tap(SDL_SCANCODE_RETURN);
    Frame();  // ImGui tells that the typing ended a frame after it did
    EXPECT_TRUE(Tap(SDL_SCANCODE_R, Key::R)) << "once the typing is over";
}

TEST_F(InspectorWindowTest, WhileItIsOpenThePointerIsFreeAndShownAndTheViewStaysStill) {
    world.input.SetPointerLocked(true);  // as a match does
    world.input.SetPointerVisible(false);
    Frame();
    ASSERT_EQ(SDL_GetRelativeMouseMode(), SDL_TRUE) << "held for looking";
    Tap(SDL_SCANCODE_F1);
    EXPECT_EQ(SDL_GetRelativeMouseMode(), SDL_FALSE);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 100;
    motion.motion.y = 100;
    motion.motion.xrel = 40;
    Push(motion);
    frontend->BeginFrame(world, frameSeconds, nullptr);
    EXPECT_EQ(world.input.GetAxis("Mouse X"), 0.0f) << "the pointer moving towards the inspector";
    world.Step(frameSeconds);
    frontend->Draw(world, nullptr);
    frontend->Show();
    Tap(SDL_SCANCODE_F1);
    EXPECT_EQ(SDL_GetRelativeMouseMode(), SDL_TRUE) << "held again once it closes";
}

TEST_F(InspectorWindowTest, EditsThroughItsWidgetsReachTheComponent) {
    OpenOnSign();
    Frame();
    Click("field:Timeline.ignoreTimeScale");
    EXPECT_TRUE(SignTimeline().ignoreTimeScale) << "the checkbox";

    Click("field:Timeline.target");
    Type("/Player/Head");
    Tap(SDL_SCANCODE_RETURN);
    EXPECT_EQ(SignTimeline().target.Get(), &Object("/Player/Head")) << "a reference typed by path";
    EXPECT_EQ(Inspector().Message(), "");
}

TEST_F(InspectorWindowTest, ARefusedEditShowsItsMessageAndLeavesTheField) {
    OpenOnSign();
    Frame();
    Click("field:Timeline.path", true);
    Type("x");  // "[]x"
    Tap(SDL_SCANCODE_RETURN);
    EXPECT_NE(Inspector().Message().find("Timeline.path: \"[]x\" is not a JSON value"), std::string::npos)
        << Inspector().Message();
    EXPECT_TRUE(SignTimeline().path.empty());
}

TEST_F(InspectorWindowTest, PauseHoldsTheWorldAndEachStepLetsOneFrameThrough) {
    Tap(SDL_SCANCODE_F1);
    Frame();
    Click("pause");
    ASSERT_TRUE(Inspector().Gate().IsPaused());
    const std::uint64_t held = world.time.frameCount;
    Frame();
    Frame();
    EXPECT_EQ(world.time.frameCount, held);
    Click("step");  // the frame after the click runs
    Frame();
    Frame();
    EXPECT_EQ(world.time.frameCount, held + 1);
    Click("pause");  // now "Resume"
    Frame();
    EXPECT_GT(world.time.frameCount, held + 1);

    Click("pause");
    ASSERT_TRUE(Inspector().Gate().IsPaused());
    Tap(SDL_SCANCODE_F1);
    EXPECT_FALSE(Inspector().Gate().IsPaused()) << "closed, it holds nothing it no longer shows";
}

/// The screen's rectangle of a widget of the shipped match scene, in a window of the default size.
Rect LayoutRect(const std::filesystem::path& content, const std::string& path) {
    AppTypes::Register();
    World world;
    SceneFileLoader::Mount(world, content);
    EXPECT_TRUE(world.LoadSceneNow("Gameplay"));
    const GameObject* object = world.ActiveScene()->FindByPath(path);
    const RectTransform* rect = object != nullptr ? object->GetComponent<RectTransform>() : nullptr;
    EXPECT_NE(rect, nullptr) << path;
    const Rect layout = rect != nullptr ? rect->ScreenRect(UiPainter::referenceSize) : Rect{};
    const float scale = static_cast<float>(WindowSettings::defaultWidth) / UiPainter::referenceSize.x;
    return {layout.x * scale, layout.y * scale, layout.width * scale, layout.height * scale};
}

/// Pixels of `rect` in an RGB picture of the default window size for which `test(r, g, b)` holds.
template <typename Test>
int CountPixels(const unsigned char* rgb, const Rect& rect, Test test) {
    int count = 0;
    for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.height); ++y) {
        for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.width); ++x) {
            const unsigned char* p =
                &rgb[(static_cast<std::size_t>(y) * WindowSettings::defaultWidth + x) * 3];
            count += test(p[0], p[1], p[2]) ? 1 : 0;
        }
    }
    return count;
}

/// F1 waiting in SDL's queue when the window runner starts a timed story match: the inspector opens on
/// its first frame at the window's right, the match plays on beside it (it is not paused by opening)
/// and the game's own UI still draws.
TEST(InspectorInTheRunner, ItOpensOverTheMatchWhichPlaysOnWithItsOwnUi) {
    ASSERT_EQ(XvfbDisplay::Ensure(), "");
    setenv("SDL_AUDIODRIVER", "dummy", 1);  // the mixer runs on SDL's audio thread, into nothing
    const char* source = std::getenv("HORDE_SOURCE_DIR");
    ASSERT_NE(source, nullptr) << "HORDE_SOURCE_DIR names the source tree (ctest sets it)";
    const std::filesystem::path content = std::filesystem::path(source) / "content";
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("horde-inspector-" + std::to_string(getpid()));
    std::filesystem::create_directories(root);
    PlayOptions options;
    options.level = 1;
    options.seed = 11;
    options.frameSeconds = 1.0f / 30.0f;
    options.content = content;
    options.dataDir = (root / "data").string();
    // Level 1 counts down 20 s from the end of its opening; 1.5 s after it the timer shows 0:19.
    const int frames = static_cast<int>(std::ceil((OpeningSeconds(content, 1) + 1.5f) * 30.0f));
    const std::filesystem::path shot = root / "inspector.png";
    WindowOptions window;
    window.window.hidden = true;
    window.fixedFrameSeconds = 1.0f / 30.0f;
    window.frameLimit = frames;
    window.screenshots = {{frames, shot}};

    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();  // the queue outlives the window's
    SDL_Event f1{};
    f1.type = SDL_KEYDOWN;
    f1.key.state = SDL_PRESSED;
    f1.key.keysym.scancode = SDL_SCANCODE_F1;
    ASSERT_EQ(SDL_PushEvent(&f1), 1);
    std::ostringstream out, err;
    EXPECT_EQ(WindowRunner(options, window, out, err).Run(), WindowRunner::finished) << err.str();
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    EXPECT_NE(out.str().find("timer 0:19"), std::string::npos) << out.str();

    int width = 0, height = 0, channels = 0;
    unsigned char* rgb = stbi_load(shot.string().c_str(), &width, &height, &channels, 3);
    ASSERT_NE(rgb, nullptr) << "no screenshot at " << shot;
    EXPECT_EQ(width, WindowSettings::defaultWidth);
    const auto dark = [](int r, int g, int b) { return r < 60 && g < 60 && b < 60; };
    // The crosshair's colours are pure: white, or a faction colour; the lit, fogged scene never is.
    const auto pure = [](int r, int g, int b) {
        const auto extreme = [](int c) { return c > 235 || c < 25; };
        return extreme(r) && extreme(g) && extreme(b) && (r > 235 || g > 235 || b > 235);
    };
    const Rect panel{WindowSettings::defaultWidth - InspectorWindow::width, 400.0f,
                     InspectorWindow::width - 16.0f, 300.0f};
    EXPECT_GT(CountPixels(rgb, panel, dark), static_cast<int>(panel.width * panel.height) * 3 / 4)
        << "the inspector's panel at the right";
    const Rect left{0.0f, 0.0f, 600.0f, static_cast<float>(WindowSettings::defaultHeight)};
    EXPECT_LT(CountPixels(rgb, left, dark), static_cast<int>(left.width * left.height) / 2)
        << "the scene beside it";
    EXPECT_GE(CountPixels(rgb, LayoutRect(content, "/Canvas/Crosshair"), pure), 8) << "the game's crosshair";
    stbi_image_free(rgb);
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace horde::test
