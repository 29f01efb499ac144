#pragma once

#include <string>

#include <CLI/CLI.hpp>

namespace horde {

class SceneFileLoader;
class World;

/// `horde dump SCENE` (or `horde dump @TEMPLATE`): prints the object tree of a scene or template file
/// with its components and field values, as loading builds it (no component runs).
class DumpCommand {
public:
    explicit DumpCommand(CLI::App& parent);
    bool IsChosen() const { return command->parsed(); }
    int Run() const;

private:
    int DumpScene(World& world, SceneFileLoader& loader) const;
    int DumpTemplate(SceneFileLoader& loader) const;

    CLI::App* command;
    std::string contentOption;
    std::string name;
};

}  // namespace horde
