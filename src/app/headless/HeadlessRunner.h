#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "app/MatchSetup.h"
#include "app/headless/Autopilot.h"
#include "app/headless/Campaign.h"
#include "app/headless/MenuPilot.h"
#include "app/headless/MenuTranscript.h"
#include "app/headless/PlayOptions.h"
#include "app/headless/Transcript.h"

namespace horde {

class InputScript;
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
    /// The content, the settings or the script could not be used; the problems went to `err`.
    static constexpr int unusable = 1;
    /// A campaign run lost a match, got stuck or did not finish.
    static constexpr int campaignFailed = 2;

    static constexpr const char* matchScene = MatchSetup::matchScene;
    static constexpr const char* splashScene = MatchSetup::splashScene;
    static constexpr const char* menuScene = MatchSetup::menuScene;
    static constexpr int sniperWeaponSlot = MatchSetup::sniperWeaponSlot;

    HeadlessRunner(PlayOptions options, std::ostream& out, std::ostream& err);

    int Run();

private:
    /// The run itself, on the store that is current.
    int Play(const AdNetworkSettings& adSettings, std::optional<InputScript>& script);
    void Describe(const World& world, std::uint64_t seed);
    void RunFrames(World& world, std::optional<InputScript>& script);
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
    MenuPilot menuPilot;
    MenuTranscript menuTranscript;
    bool pressPending = false;
    EndScreenButton nextPress = EndScreenButton::None;
};

}  // namespace horde
