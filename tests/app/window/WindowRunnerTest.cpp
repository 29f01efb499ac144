#include "app/OpeningSeconds.h"
#include "app/window/WindowRunner.h"
#include "frontend/ui/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stb_image.h>

#include "app/AppTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/TempDirectory.h"
#include "engine/scene/SceneFileLoader.h"
#include "engine/ui/RectTransform.h"
#include "support/XvfbDisplay.h"

namespace horde::test {
namespace {

constexpr glm::ivec2 windowSize{640, 360};

/// A PNG the window wrote, as RGB.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;

    /// The screenshot at `file`; a failure when there is none of the window's size.
    static Picture Read(const std::filesystem::path& file) {
        Picture picture;
        int channels = 0;
        unsigned char* data = stbi_load(file.string().c_str(), &picture.width, &picture.height, &channels, 3);
        if (data != nullptr) {
            picture.rgb.assign(data, data + static_cast<std::size_t>(picture.width) * picture.height * 3);
            stbi_image_free(data);
        }
        EXPECT_TRUE(picture.width == windowSize.x && picture.height == windowSize.y)
            << "no screenshot of " << windowSize.x << "x" << windowSize.y << " at " << file << " (found "
            << picture.width << "x" << picture.height << ")";
        return picture;
    }

    /// Pixels of `rect` (window pixels, cut to the picture) for which `test(r, g, b)` holds.
    template <typename Test>
    int Count(const Rect& rect, Test test) const {
        const int left = std::max(0, static_cast<int>(rect.x));
        const int top = std::max(0, static_cast<int>(rect.y));
        const int right = std::min(width, static_cast<int>(rect.x + rect.width));
        const int bottom = std::min(height, static_cast<int>(rect.y + rect.height));
        int count = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
                count += test(p[0], p[1], p[2]) ? 1 : 0;
            }
        }
        return count;
    }
    int Area(const Rect& rect) const { return static_cast<int>(rect.width) * static_cast<int>(rect.height); }
};

bool White(int r, int g, int b) {
    return r > 200 && g > 200 && b > 200;
}
bool Dark(int r, int g, int b) {
    return r < 60 && g < 60 && b < 60;
}
/// The crosshair's colours are pure: white, or the faction colours (red, green, magenta) it takes over
/// an enemy; the lit, fogged scene never is.
bool Pure(int r, int g, int b) {
    const auto extreme = [](int c) { return c > 235 || c < 25; };
    return extreme(r) && extreme(g) && extreme(b) && (r > 235 || g > 235 || b > 235);
}
bool Gold(int r, int g, int b) {
    return r > 200 && g > 150 && b < 120;
}

/// Matches played in a window under Xvfb with Mesa's software renderer, frames of a fixed duration so
/// they repeat exactly; the screenshots they write are read back and checked where the scene's layout
/// puts the crosshair, the timer and the win screen.
class WindowRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(XvfbDisplay::Ensure(), "");
        setenv("SDL_AUDIODRIVER", "dummy", 1);  // the mixer runs on SDL's audio thread, into nothing
        const char* source = std::getenv("HORDE_SOURCE_DIR");
        ASSERT_NE(source, nullptr) << "HORDE_SOURCE_DIR names the source tree (ctest sets it)";
        content = std::filesystem::path(source) / "content";
        ASSERT_FALSE(root.Path().empty()) << "no temporary directory";
    }

    PlayOptions Options(int level) const {
        PlayOptions options;
        options.level = level;
        options.seed = 11;
        options.frameSeconds = 1.0f / 30.0f;
        options.content = content;
        options.dataDir = (root / "data").string();
        return options;
    }

    /// Frames of the test's 1/30 s that cover `seconds`.
    static int Frames(float seconds) { return static_cast<int>(std::ceil(seconds * 30.0f)); }

    WindowOptions Window(int frames, std::vector<ScreenshotRequest> shots) const {
        WindowOptions window;
        window.window.width = windowSize.x;
        window.window.height = windowSize.y;
        window.window.hidden = true;
        window.fixedFrameSeconds = 1.0f / 30.0f;
        window.frameLimit = frames;
        window.screenshots = std::move(shots);
        return window;
    }

    std::string Run(const PlayOptions& options, const WindowOptions& window) {
        std::ostringstream out, err;
        EXPECT_EQ(WindowRunner(options, window, out, err).Run(), WindowRunner::finished) << err.str();
        return out.str();
    }

    /// Where the match scene's layout puts an object's rectangle in the test's window.
    Rect LayoutRect(const std::string& path) const {
        AppTypes::Register();
        World world;
        SceneFileLoader::Mount(world, content);
        EXPECT_TRUE(world.LoadSceneNow("Gameplay"));
        const GameObject* object = world.ActiveScene()->FindByPath(path);
        EXPECT_NE(object, nullptr) << path;
        const RectTransform* rect = object ? object->GetComponent<RectTransform>() : nullptr;
        EXPECT_NE(rect, nullptr) << path;
        const Rect layout = rect ? rect->ScreenRect(UiPainter::referenceSize) : Rect{};
        const float scale = static_cast<float>(windowSize.x) / UiPainter::referenceSize.x;
        return {layout.x * scale, layout.y * scale, layout.width * scale, layout.height * scale};
    }

    std::filesystem::path content;
    /// Of this process alone: runs of the suite from other builds may play the same test at once.
    TempDirectory root;
};

TEST_F(WindowRunnerTest, ATimedStoryMatchShowsTheSceneTheCrosshairAndTheTimer) {
    // Level 1 counts down 20 s from the end of its opening; 1.5 s after it the timer shows 0:19.
    const int frames = Frames(OpeningSeconds(content, 1) + 1.5f);
    const std::filesystem::path shot = root / "timer.png";
    const std::string transcript = Run(Options(1), Window(frames, {{frames, shot}}));
    EXPECT_NE(transcript.find("timer 0:19"), std::string::npos) << transcript;

    const Picture picture = Picture::Read(shot);
    ASSERT_EQ(picture.width, windowSize.x) << "no screenshot at " << shot;
    ASSERT_EQ(picture.height, windowSize.y);
    const Rect whole{0, 0, static_cast<float>(windowSize.x), static_cast<float>(windowSize.y)};
    EXPECT_LT(picture.Count(whole, Dark), picture.Area(whole) / 2) << "the scene is drawn, not a dark screen";
    EXPECT_LT(picture.Count(whole, White), picture.Area(whole) / 20) << "nor a white one";

    const Rect crosshair = LayoutRect("/Canvas/Crosshair");
    EXPECT_GE(picture.Count(crosshair, Pure), 8) << "the crosshair's strokes";
    const Rect timer = LayoutRect("/Canvas/TimerBg");
    EXPECT_GT(picture.Count(timer, Dark), picture.Area(timer) / 2) << "the timer's dark background";
    EXPECT_GT(picture.Count(timer, White), 20) << "the timer's digits";
}

TEST_F(WindowRunnerTest, TheWinScreenShowsItsStarsAfterTheWin) {
    PlayOptions options = Options(0);
    options.adOverrides = {"viewer=close"};  // the win screen's interstitial would cover it
    const std::filesystem::path during = root / "during.png";
    const std::filesystem::path after = root / "after.png";
    // The win screen's stars are all shown some 5.7 s after the opening: the kills, the 2 s wait, the stars.
    const int frames = Frames(OpeningSeconds(content, 0) + 5.7f);
    WindowOptions window = Window(frames, {{60, during}, {frames, after}});
    window.autopilot = true;
    const std::string transcript = Run(options, window);
    ASSERT_NE(transcript.find("win screen, 3 stars shown"), std::string::npos) << transcript;

    const Rect star = LayoutRect("/Canvas/WinPanel/Star1");
    EXPECT_EQ(Picture::Read(during).Count(star, Gold), 0) << "no stars before the win";
    const Picture won = Picture::Read(after);
    EXPECT_GT(won.Count(star, Gold), won.Area(star) / 4) << "a gold star on the win screen";
    const Rect title = LayoutRect("/Canvas/WinPanel/Title");
    EXPECT_GT(won.Count(title, White), 30) << "its title";
}

TEST_F(WindowRunnerTest, TheAutopilotPressesItsWayThroughTheMenuIntoAMatch) {
    PlayOptions options = Options(0);
    options.startAtSplash = true;
    WindowOptions window = Window(Frames(8.0f), {});
    window.autopilot = true;
    const std::string transcript = Run(options, window);
    const std::size_t pressed = transcript.find("press /Canvas/PlayButton");
    const std::size_t match = transcript.find("scene Gameplay loaded");
    ASSERT_NE(pressed, std::string::npos) << transcript;
    ASSERT_NE(match, std::string::npos) << transcript;
    EXPECT_LT(pressed, match);
    EXPECT_NE(transcript.find("story level 0 of "), std::string::npos) << transcript;
}

TEST_F(WindowRunnerTest, EscapePausesTheMatchAsThePauseButtonDoes) {
    const std::filesystem::path script = root / "pause.txt";
    const float playing = OpeningSeconds(content, 0) + 1.0f;  // Escape pauses only where the player can
    std::ofstream(script) << playing << " press Escape\n" << playing + 0.1f << " release Escape\n";
    PlayOptions options = Options(0);
    options.script = script;
    const std::filesystem::path shot = root / "paused.png";
    const int frames = Frames(playing + 1.0f);
    const std::string transcript = Run(options, Window(frames, {{frames, shot}}));
    EXPECT_NE(transcript.find("paused"), std::string::npos) << transcript;

    const Picture picture = Picture::Read(shot);
    const Rect title = LayoutRect("/Canvas/PausePanel/Title");
    EXPECT_GT(picture.Count(title, White), 30) << "the pause panel's title";
}

}  // namespace
}  // namespace horde::test
