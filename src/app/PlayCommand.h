#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/headless/PlayOptions.h"

namespace horde {

/// `horde [play]`: plays a match of the chosen mode and level. Until the window frontend exists it
/// always plays headless (`--headless` asks for that explicitly), driven by the autopilot or an input
/// script, and prints a transcript of the match. It is what runs when no other command is named, so
/// its options sit on the top level: `horde --mode infinite` and `horde play --mode infinite` agree.
class PlayCommand {
public:
    PlayCommand(CLI::App& app, const std::string& contentOption);
    int Run();

private:
    /// Simulated seconds a campaign may take unless --frames says otherwise.
    static constexpr float campaignSeconds = 3600.0f;

    /// Fills in what the options' raw values say; false, with a message, when they cannot be used.
    bool Resolve();

    const std::string& contentOption;
    PlayOptions options;
    bool headless = false;
    std::string modeName = "story";
    std::string autopilotName = "fight";
    std::string pressName;
    std::uint64_t seed = 0;
    CLI::Option* seedOption = nullptr;
    CLI::Option* modeOption = nullptr;
    CLI::Option* campaignOption = nullptr;
    CLI::Option* framesOption = nullptr;
    std::string script;
};

}  // namespace horde
