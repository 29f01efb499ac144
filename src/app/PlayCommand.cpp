#include "app/PlayCommand.h"

#include "app/AppTypes.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace horde {

PlayCommand::PlayCommand(CLI::App& app) {
    // The options sit on the top level, so `horde --frames 10` and `horde play --frames 10` both work.
    app.add_option("--frames", frames, "Frames to run headless")->check(CLI::NonNegativeNumber);
    app.add_option("--frame-seconds", frameSeconds, "Duration of one headless frame")
        ->check(CLI::NonNegativeNumber);
    app.add_subcommand("play", "Run the game (headless for now)")->fallthrough();
}

int PlayCommand::Run() const {
    AppTypes::Register();
    World world;
    world.RegisterScene("Empty", [](Scene&) { return true; });
    world.LoadSceneNow("Empty");
    for (int frame = 0; frame < frames && !world.IsQuitRequested(); ++frame) {
        world.Step(frameSeconds);
    }
    Log::Info("ran an empty world headless for {} frames ({:.2f} s)", frames, world.time.time);
    return 0;
}

}  // namespace horde
