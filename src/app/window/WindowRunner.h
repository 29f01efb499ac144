#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/MatchPauser.h"
#include "app/MatchSetup.h"
#include "app/headless/Autopilot.h"
#include "app/headless/MenuPilot.h"
#include "app/headless/PlayOptions.h"
#include "app/headless/Transcript.h"
#include "app/window/KitContent.h"
#include "app/window/WindowOptions.h"
#include "engine/prefs/PreferenceTable.h"
#include "frontend/links/BrowserLauncher.h"

namespace horde {

class InputScript;
class ReplayPlayer;
class ReplayRecorder;
class ReplayRecording;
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

    /// A replay went another way than its recording (as HeadlessRunner::diverged).
    static constexpr int diverged = 3;

    WindowRunner(PlayOptions options, WindowOptions windowOptions, std::ostream& out, std::ostream& err);
    ~WindowRunner();

    int Run();
    /// Plays `recording` back in the window, at its pace, as HeadlessRunner::Replay does headless (the
    /// options' content is checked against it; all else comes from the recording): the window's own
    /// input is not fed to the game, and closing the window ends the replay.
    int Replay(const ReplayRecording& recording);

private:
    int Play(const AdNetworkSettings& adSettings, std::optional<InputScript>& script);
    void RunFrames(World& world, WindowFrontend& frontend, std::optional<InputScript>& script);
    /// The autopilot's part of a frame: a press in the menu when one is due, else a frame of play.
    void AutopilotFrame(World& world);
    /// The recorder of the --record option, once the first scene is loaded; false when it cannot write.
    bool StartRecording(World& world, const AdNetworkSettings& adSettings, std::uint64_t seed,
                        std::vector<std::pair<std::string, PreferenceTable::Entry>> savedAtStart);
    /// Ends the recording, if any; false (said on `err`) when it could not be written.
    bool FinishRecording();
    /// The line with which the run stops, in the transcript and the recording.
    void Stop(const World& world, std::string_view line);
    /// The frames of a replay; the exit code.
    int ReplayFrames(World& world, WindowFrontend& frontend);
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
    MenuPilot menuPilot;
    BrowserLauncher browser = BrowserLauncher::ForDesktop();
    std::unique_ptr<ReplayRecorder> recorder;
    std::unique_ptr<ReplayPlayer> player;
    /// Who played the session replayed, for the first transcript line.
    std::string replayedDriver;
};

}  // namespace horde
