#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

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

    /// The scene that is played.
    static constexpr const char* matchScene = "Gameplay";
    /// The scene the application opens with; it holds the ad service.
    static constexpr const char* splashScene = "Splash";
    /// Where the home button leads; a stand-in when the content has no such scene.
    static constexpr const char* menuScene = "MainMenu";
    /// The weapon slot of the match's sniper weapon, which the menu's sniper mode arms.
    static constexpr int sniperWeaponSlot = 21;

    HeadlessRunner(PlayOptions options, std::ostream& out, std::ostream& err);

    int Run();

private:
    /// The run itself, on the store that is current.
    int Play(const AdNetworkSettings& adSettings, std::optional<InputScript>& script);
    std::optional<AdNetworkSettings> ReadAdSettings() const;
    std::optional<InputScript> LoadScript() const;
    /// CommonInfo as the menu leaves it: its creation resets the endless counters, its buttons set the
    /// mode, the level and the boss count.
    void ChooseMatch() const;
    /// The first scenes: the splash, then at once the match unless the run starts at the splash.
    bool LoadFirstScenes(World& world);
    std::uint64_t ChooseSeed() const;
    /// Everything the game needs of the world before its first scene loads; false when the content
    /// cannot serve.
    bool PrepareWorld(World& world, const AdNetworkSettings& adSettings);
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
