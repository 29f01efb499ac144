#pragma once

#include <CLI/CLI.hpp>

namespace horde {

/// `horde [play]`: runs the world headless for a number of frames of a chosen duration. It is what
/// runs when no other command is named.
class PlayCommand {
public:
    explicit PlayCommand(CLI::App& app);
    int Run() const;

private:
    int frames = 300;
    float frameSeconds = 1.0f / 60.0f;
};

}  // namespace horde
