#pragma once

#include <string>

#include <CLI/CLI.hpp>

namespace horde {

/// `horde dump SCENE`: prints the object tree of a scene file with its components and field values,
/// as loading builds it (no component runs).
class DumpCommand {
public:
    DumpCommand(CLI::App& app, const std::string& contentOption);
    bool IsChosen() const { return command->parsed(); }
    int Run() const;

private:
    CLI::App* command;
    const std::string& contentOption;
    std::string sceneName;
};

}  // namespace horde
