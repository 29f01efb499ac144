#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include "app/OpeningSeconds.h"
#include "app/headless/HeadlessRunner.h"
#include "app/replay/ReplayRecording.h"
#include "app/window/WindowRunner.h"
#include "engine/prefs/TempDirectory.h"
#include "support/XvfbDisplay.h"

namespace horde::test {
namespace {

/// A PNG the window wrote, as RGB.
std::vector<unsigned char> PixelsOf(const std::filesystem::path& file, int& width, int& height) {
    int channels = 0;
    unsigned char* data = stbi_load(file.string().c_str(), &width, &height, &channels, 3);
    std::vector<unsigned char> rgb;
    if (data != nullptr) {
        rgb.assign(data, data + static_cast<std::size_t>(width) * height * 3);
        stbi_image_free(data);
    }
    return rgb;
}

/// Sessions played in a window under Xvfb with Mesa, recorded, then replayed headless and in the window.
class WindowReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(XvfbDisplay::Ensure(), "");
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        const char* source = std::getenv("HORDE_SOURCE_DIR");
        ASSERT_NE(source, nullptr) << "HORDE_SOURCE_DIR names the source tree (ctest sets it)";
        content = std::filesystem::path(source) / "content";
        ASSERT_FALSE(root.Path().empty()) << "no temporary directory";
    }

    struct Outcome {
        int exitCode = -1;
        std::string transcript;
        std::string report;
    };

    std::variant<ReplayRecording, std::string> Load(const std::filesystem::path& file) const {
        return ReplayRecording::Load(file.string());
    }
    PlayOptions ReplayOptions() const {
        PlayOptions options;
        options.content = content;
        return options;
    }

    std::filesystem::path content;
    /// Of this process alone: runs of the suite from other builds may play the same test at once.
    TempDirectory root;
};

// The frames of a window session are as long as the window loop made them (real time, or fixed), its
// input comes from the window, a script or the autopilot, and its stops are the window's own: the headless
// replay must show the same session, line for line, and the window replay must show it as it was drawn.
TEST_F(WindowReplayTest, AWindowSessionReplaysHeadlessAndInTheWindowAsItWasPlayed) {
    const float playing = OpeningSeconds(content, 0) + 0.5f;
    const std::filesystem::path script = root / "pause.txt";
    // Escape reaches the pause button through the window's pauser, a UI action of the window's own.
    std::ofstream(script) << playing << " press D\n"
                          << playing << " axis \"Mouse X\" 6\n"
                          << playing + 0.2f << " axis \"Mouse X\" 0\n"
                          << playing + 0.4f << " release D\n"
                          << playing + 0.5f << " press Escape\n"
                          << playing + 0.6f << " release Escape\n";
    struct Case {
        const char* name;
        bool autopilot;
        std::filesystem::path script;
        /// Frames of this duration; real time without.
        std::optional<float> frameSeconds;
        int frames;
        std::string expected;
    };
    const int scriptFrames = static_cast<int>(std::ceil((playing + 1.0f) * 30.0f));
    for (const Case& c : {Case{"the autopilot on real time",
                               true,
                               {},
                               std::nullopt,
                               900,
                               "window play: 480x270; seed 23; autopilot"},
                          Case{"a script pausing, on frames of 1/30 s", false, script, 1.0f / 30.0f,
                               scriptFrames, "paused"}}) {
        SCOPED_TRACE(c.name);
        PlayOptions options;
        options.seed = 23;
        options.content = content;
        options.dataDir = (root / "data").string();
        options.record = root / "session.replay";
        options.checkpointEvery = 120;
        options.script = c.script;
        WindowOptions window;
        window.window.width = 480;
        window.window.height = 270;
        window.window.hidden = true;
        window.autopilot = c.autopilot;
        window.fixedFrameSeconds = c.frameSeconds;
        window.frameLimit = c.frames;
        const int shotFrame = c.frames - 10;
        window.screenshots = {{shotFrame, root / "played.png"}};
        std::ostringstream played, playErrors;
        const int playedExit = WindowRunner(options, window, played, playErrors).Run();
        ASSERT_EQ(playedExit, WindowRunner::finished) << playErrors.str();
        ASSERT_NE(played.str().find(c.expected), std::string::npos) << played.str();

        auto loaded = Load(options.record);
        ASSERT_TRUE(std::holds_alternative<ReplayRecording>(loaded)) << std::get<std::string>(loaded);
        const ReplayRecording& recording = std::get<ReplayRecording>(loaded);
        ASSERT_TRUE(recording.window.has_value());
        EXPECT_EQ(recording.frameCount, c.frames);

        std::ostringstream headless, headlessReport;
        EXPECT_EQ(HeadlessRunner(ReplayOptions(), headless, headlessReport).Replay(recording), playedExit)
            << headlessReport.str();
        EXPECT_EQ(headless.str(), played.str());
        EXPECT_NE(headlessReport.str().find("the replay held"), std::string::npos) << headlessReport.str();

        WindowOptions replayWindow;
        replayWindow.window.hidden = true;
        replayWindow.screenshots = {{shotFrame, root / "replayed.png"}};
        std::ostringstream shown, shownReport;
        EXPECT_EQ(WindowRunner(ReplayOptions(), replayWindow, shown, shownReport).Replay(recording),
                  playedExit)
            << shownReport.str();
        EXPECT_EQ(shown.str(), played.str());

        int playedWidth = 0, playedHeight = 0, shownWidth = 0, shownHeight = 0;
        const std::vector<unsigned char> before = PixelsOf(root / "played.png", playedWidth, playedHeight);
        const std::vector<unsigned char> after = PixelsOf(root / "replayed.png", shownWidth, shownHeight);
        ASSERT_EQ(playedWidth, 480) << "the session's frame was written";
        ASSERT_EQ(shownWidth, playedWidth) << "the replay opens the window the session had";
        ASSERT_EQ(shownHeight, playedHeight);
        std::size_t differing = 0;
        for (std::size_t i = 0; i < before.size(); i += 3) {
            const int change = std::abs(before[i] - after[i]) + std::abs(before[i + 1] - after[i + 1]) +
                               std::abs(before[i + 2] - after[i + 2]);
            differing += change > 24 ? 1 : 0;
        }
        EXPECT_LT(differing, before.size() / 3 / 100) << "the replay draws the frame the session drew";
    }
}

// A person's gamepad: a virtual controller whose buttons and stick a thread works on real time while the
// window plays, so its presses fall wherever the frames happen to be.
TEST_F(WindowReplayTest, APersonsGamepadIsRecordedAndReplays) {
    // The test's window is hidden and never has the focus, which a player's has.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    SDL_Joystick* pad = SDL_JoystickOpen(device);
    ASSERT_NE(pad, nullptr) << SDL_GetError();

    PlayOptions options;
    options.seed = 29;
    options.content = content;
    options.dataDir = (root / "data").string();
    options.record = root / "pad.replay";
    options.checkpointEvery = 120;
    WindowOptions window;
    window.window.width = 320;
    window.window.height = 180;
    window.window.hidden = true;
    window.frameLimit = 900;  // at least 3.6 s: frames last 4 ms or more
    std::ostringstream played, playErrors;
    std::thread person([pad] {
        using namespace std::chrono_literals;
        std::this_thread::sleep_for(300ms);
        for (int press = 0; press < 20; ++press) {
            SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);  // jump
            SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX, press % 2 == 0 ? 20000 : -20000);
            std::this_thread::sleep_for(45ms);
            SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 0);
            std::this_thread::sleep_for(45ms);
        }
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX, 0);
    });
    const int playedExit = WindowRunner(options, window, played, playErrors).Run();
    person.join();
    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(device);
    SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
    ASSERT_EQ(playedExit, WindowRunner::finished) << playErrors.str();

    auto loaded = ReplayRecording::Load(options.record.string());
    ASSERT_TRUE(std::holds_alternative<ReplayRecording>(loaded)) << std::get<std::string>(loaded);
    const ReplayRecording& recording = std::get<ReplayRecording>(loaded);
    const auto pressesOfA =
        std::count_if(recording.events.begin(), recording.events.end(), [](const ReplayEvent& e) {
            return e.kind == ReplayEvent::Kind::PadButton && e.pad == GamepadButton::A && e.down;
        });
    EXPECT_GT(pressesOfA, 5) << "the pad's presses reached the recording";

    std::ostringstream replayed, report;
    EXPECT_EQ(HeadlessRunner(ReplayOptions(), replayed, report).Replay(recording), playedExit)
        << report.str();
    EXPECT_EQ(replayed.str(), played.str());
    EXPECT_NE(report.str().find("the replay held"), std::string::npos) << report.str();
}

}  // namespace
}  // namespace horde::test
