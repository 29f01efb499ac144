#pragma once

#include <string>

#include <CLI/CLI.hpp>

namespace horde {

/// `horde validate [DIR]`: loads every scene and template of the content directory without running
/// them, checks that the match and the menu can be played through, and prints each problem on one
/// line; exits with 1 when there is any.
class ValidateCommand {
public:
    explicit ValidateCommand(CLI::App& parent);
    bool IsChosen() const { return command->parsed(); }
    int Run() const;

private:
    CLI::App* command;
    std::string contentOption;
    std::string directory;
};

}  // namespace horde
