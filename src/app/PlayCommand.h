#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "app/headless/PlayOptions.h"
#include "app/window/WindowOptions.h"

namespace horde {

/// `horde play` (what runs when no other command is named, so `horde --mode infinite` is `horde play
/// --mode infinite`): plays a match of the chosen mode and level, in a window when there is a display,
/// or headless (`--headless` asks for that) driven by the autopilot or an input script. The transcript
/// goes to stdout, diagnostics and the engine log to stderr (or the log to --log FILE).
class PlayCommand {
public:
    explicit PlayCommand(CLI::App& parent);
    bool IsChosen() const { return command->parsed(); }
    int Run();

private:
    /// Simulated seconds a campaign may take unless --frames says otherwise.
    static constexpr float campaignSeconds = 3600.0f;

    /// Every option of the command, in the order --help lists them: the one place an option is added.
    /// A value that the parser reads straight into `options` needs nothing more; one that needs the
    /// content or another option is finished in Resolve.
    void AddOptions();
    /// Fills in what the raw values say; what is wrong with them, when they cannot be used.
    std::optional<std::string> Resolve();
    /// Whether the match scene has the story level --level asks for; what is wrong when not.
    std::optional<std::string> CheckLevel() const;

    CLI::App* command;
    PlayOptions options;
    std::string contentOption;
    bool headless = false;
    std::string modeName = "story";
    CLI::Option* levelOption = nullptr;
    std::string autopilotName = "fight";
    std::string pressName;
    std::uint64_t seed = 0;
    CLI::Option* seedOption = nullptr;
    CLI::Option* modeOption = nullptr;
    CLI::Option* campaignOption = nullptr;
    CLI::Option* framesOption = nullptr;
    std::string script;
    std::string logFile;

    // The window's options.
    /// Fills in `windowOptions`; the problem when they cannot be used.
    std::optional<std::string> ResolveWindow();
    WindowOptions windowOptions;
    std::string windowSize;
    std::vector<std::string> screenshots;
    CLI::Option* frameSecondsOption = nullptr;
    CLI::Option* autopilotOption = nullptr;
};

}  // namespace horde
