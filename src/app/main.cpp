#include <CLI/CLI.hpp>

#include "engine/core/World.h"
#include "engine/log/Log.h"

int main(int argc, char** argv) {
    CLI::App app{"Horde"};
    int frames = 300;
    float frameSeconds = 1.0f / 60.0f;
    app.add_option("--frames", frames, "Frames to run headless");
    app.add_option("--frame-seconds", frameSeconds, "Duration of one headless frame");
    CLI11_PARSE(app, argc, argv);

    horde::World world;
    world.RegisterScene("Empty", [](horde::Scene&) { return true; });
    world.LoadSceneNow("Empty");
    for (int frame = 0; frame < frames && !world.IsQuitRequested(); ++frame) {
        world.Step(frameSeconds);
    }
    horde::Log::Info("ran an empty world headless for {} frames ({:.2f} s)", frames, world.time.time);
    return 0;
}
