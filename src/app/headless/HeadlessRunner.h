#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "app/MatchPauser.h"
#include "app/MatchSetup.h"
#include "app/headless/Autopilot.h"
#include "app/headless/Campaign.h"
#include "app/headless/MenuPilot.h"
#include "app/headless/MenuTranscript.h"
#include "app/headless/PlayOptions.h"
#include "app/headless/Transcript.h"
#include "app/replay/ReplayRecording.h"
#include "engine/prefs/PreferenceTable.h"

namespace horde {

class InputScript;
class ReplayPlayer;
class ReplayRecorder;
class World;
struct AdNetworkSettings;

/// Plays the game without a window: from the splash scene through the menu, or straight into the
/// match of the chosen mode with the shared state set up as the menu leaves it. It seeds the shared
/// random generator, runs frames of a fixed duration driven by the autopilot or an input script, and
/// prints the transcript of what happens. It stops at the end screen of the last match to play, when
/// the game quits, or at the frame limit, and says why.
class HeadlessRunner {
public:
    /// Exit codes of Run.
    static constexpr int finished = 0;
    /// The content, the settings, the script or a menu button to press could not be used; the problems
    /// went to `err`.
    static constexpr int unusable = 1;
    /// A campaign run lost a match, got stuck or did not finish.
    static constexpr int campaignFailed = 2;
    /// A replay went another way than its recording; the report went to `err`.
    static constexpr int diverged = 3;

    static constexpr const char* matchScene = MatchSetup::matchScene;
    static constexpr const char* splashScene = MatchSetup::splashScene;
    static constexpr const char* menuScene = MatchSetup::menuScene;
    static constexpr int sniperWeaponSlot = MatchSetup::sniperWeaponSlot;

    HeadlessRunner(PlayOptions options, std::ostream& out, std::ostream& err);
    ~HeadlessRunner();

    int Run();
    /// Plays `recording` back instead (the options' content is the content it is checked against; its
    /// choices, seed, ad settings and saved keys come from the recording, and nothing is saved), and
    /// reports on `err` whether it held.
    int Replay(const ReplayRecording& recording);

private:
    /// The run itself, on the store that is current.
    int Play(const AdNetworkSettings& adSettings, std::optional<InputScript>& script);
    /// The recorder of the --record option, once the first scene is loaded; false when it cannot write.
    bool StartRecording(World& world, const AdNetworkSettings& adSettings, std::uint64_t seed,
                        std::vector<std::pair<std::string, PreferenceTable::Entry>> savedAtStart);
    /// A line of the driver's own (a press), in the transcript and the recording.
    void SayAsDriver(const World& world, std::string_view line);
    /// The line with which the run stops, in the transcript and the recording.
    void SayStop(const World& world, std::string_view line);
    void Describe(const World& world, std::uint64_t seed);
    /// Runs the frames; false when a replay diverged.
    bool RunFrames(World& world, std::optional<InputScript>& script);
    /// After a frame of a replay: whether it still holds (a divergence is reported).
    bool ReplayHolds(World& world);
    /// When a run stops: whether a replay ended where its recording does (a divergence is reported).
    bool EndsWithRecording(std::string_view how);
    /// Feeds the next frame's input; why the run should stop instead, if it should.
    std::optional<std::string> BeforeFrame(World& world, std::optional<InputScript>& script);
    /// Why the run should stop after this frame, or nothing to go on.
    std::optional<std::string> AfterFrame(World& world);
    /// The campaign's part of AfterFrame.
    std::optional<std::string> AfterCampaignFrame(World& world);
    /// Presses the end screen's `nextPress`; why the run should stop instead, if it should.
    std::optional<std::string> PressEndScreen(World& world);

    PlayOptions options;
    std::ostream& out;
    std::ostream& err;
    MatchSetup setup;
    /// Set for a campaign run.
    std::optional<Campaign> campaign;
    Transcript transcript;
    Autopilot autopilot;
    MatchPauser pauser;
    MenuPilot menuPilot;
    MenuTranscript menuTranscript;
    bool pressPending = false;
    EndScreenButton nextPress = EndScreenButton::None;
    std::unique_ptr<ReplayRecorder> recorder;
    std::unique_ptr<ReplayPlayer> player;
    /// Set while replaying a session played in the window, whose transcript and stops are the window's.
    std::optional<ReplayRecording::WindowSession> windowSession;
    /// A menu button given to press was not there or refused the click.
    bool menuPressFailed = false;
};

}  // namespace horde
