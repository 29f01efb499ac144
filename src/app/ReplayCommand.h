#pragma once

#include <string>
#include <vector>

#include <CLI/CLI.hpp>

namespace horde {

/// `horde replay FILE`: plays a session recorded with `horde play --record FILE` again, headless (in a
/// window with --window), and prints its transcript. It stops at the first checkpoint whose game state
/// differs from the recording's and says what differs (exit code 3); a recording of another format version or
/// of other content is refused before anything is played.
class ReplayCommand {
public:
    explicit ReplayCommand(CLI::App& parent);
    bool IsChosen() const { return command->parsed(); }
    int Run() const;

private:
    CLI::App* command;
    std::string contentOption;
    std::string file;
    bool inWindow = false;
    std::vector<std::string> screenshots;
};

}  // namespace horde
