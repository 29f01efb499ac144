#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "app/window/WindowRunner.h"
#include "engine/anim/Timeline.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "frontend/WindowFrontend.h"
#include "frontend/inspector/InspectorWindow.h"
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

    /// A key pressed for one frame.
    void Tap(SDL_Scancode scancode) {
        for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event event{};
            event.type = type;
            event.key.type = type;
            event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.key.keysym.scancode = scancode;
            event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
            Push(event);
            Frame();
        }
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
        const int x =
            static_cast<int>(atRightEnd ? where->x + where->width - 4.0f : where->x + where->width / 2);
        const int y = static_cast<int>(where->y + where->height / 2);
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.x = x;
        motion.motion.y = y;
        Push(motion);
        Frame();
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
        }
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
}

/// F1 waiting in SDL's queue when the window runner starts a match: the inspector opens on its first
/// frame, over the game, whose own UI still draws.
TEST(InspectorInTheRunner, ItOpensOverTheMatchAndTheGameUiStillDraws) {
    ASSERT_EQ(XvfbDisplay::Ensure(), "");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const char* source = std::getenv("HORDE_SOURCE_DIR");
    ASSERT_NE(source, nullptr) << "HORDE_SOURCE_DIR names the source tree (ctest sets it)";
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("horde-inspector-" + std::to_string(getpid()));
    std::filesystem::create_directories(root);
    PlayOptions options;
    options.level = 1;
    options.seed = 11;
    options.frameSeconds = 1.0f / 30.0f;
    options.content = std::filesystem::path(source) / "content";
    options.dataDir = (root / "data").string();
    WindowOptions window;
    window.window.hidden = true;
    window.fixedFrameSeconds = 1.0f / 30.0f;
    window.frameLimit = 90;
    window.screenshots = {{90, root / "inspector.png"}};

    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();  // the queue outlives the window's
    SDL_Event f1{};
    f1.type = SDL_KEYDOWN;
    f1.key.state = SDL_PRESSED;
    f1.key.keysym.scancode = SDL_SCANCODE_F1;
    ASSERT_EQ(SDL_PushEvent(&f1), 1);
    std::ostringstream out, err;
    EXPECT_EQ(WindowRunner(options, window, out, err).Run(), WindowRunner::finished) << err.str();
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
}  // namespace horde::test
