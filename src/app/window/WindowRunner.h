#pragma once

#include <optional>
#include <ostream>

#include "app/MatchSetup.h"
#include "app/headless/Autopilot.h"
#include "app/headless/PlayOptions.h"
#include "app/headless/Transcript.h"
#include "app/window/KitContent.h"
#include "app/MatchPauser.h"
#include "app/window/WindowOptions.h"
#include "frontend/links/BrowserLauncher.h"

namespace horde {

class InputScript;
class WindowFrontend;
class World;
struct AdNetworkSettings;

/// Plays in a window what the headless runner plays (shared state, seed, content, ad networks): from
/// the splash through the menu, or the chosen match at once, driven by a person through keyboard, mouse and
/// gamepad, by an input script or by the autopilot, on real time or on frames of a fixed duration.
/// Full-screen ads wait for the player to close them. It prints the same transcript as the headless runner
/// and runs until the window is closed, the game quits or the frame limit is reached; then it commits the
/// preference store.
class WindowRunner {
public:
    static constexpr int finished = 0;
    static constexpr int unusable = 1;
    /// The window could not open; the caller may play headless instead.
    static constexpr int noWindow = 2;

    WindowRunner(PlayOptions options, WindowOptions windowOptions, std::ostream& out, std::ostream& err);

    int Run();

private:
    int Play(const AdNetworkSettings& adSettings, std::optional<InputScript>& script);
    void RunFrames(World& world, WindowFrontend& frontend, std::optional<InputScript>& script);
    /// Who plays: "played by hand", "autopilot", "script NAME".
    std::string Driver() const;
    /// Writes the screenshots asked for `frame`.
    void WriteScreenshots(const WindowFrontend& frontend, int frame);

    PlayOptions options;
    WindowOptions windowOptions;
    std::ostream& err;
    MatchSetup setup;
    Transcript transcript;
    KitContent content;
    MatchPauser pauser;
    Autopilot autopilot;
    BrowserLauncher browser = BrowserLauncher::ForDesktop();
};

}  // namespace horde
