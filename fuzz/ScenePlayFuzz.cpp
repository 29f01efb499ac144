// A scene file that loads without a problem is played for a second of frames: whatever it holds,
// the components run without crashing.

#include <string>
#include <vector>

#include "FuzzContent.h"
#include "FuzzSupport.h"
#include "app/headless/StandInClips.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/ScopedCurrentPreferenceStore.h"
#include "engine/random/Random.h"
#include "engine/scene/SceneFileLoader.h"
#include "game/state/CommonInfo.h"

namespace {
constexpr int framesPlayed = 30;
// 30 frames of 1/30 s make one second of game time.
constexpr float frameSeconds = 1.0f / 30.0f;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace horde;
    FuzzSupport::Prepare();
    static FuzzContent content;
    const FuzzContent::Placed placed = content.Place(FuzzSupport::Text(data, size));
    // A template is only placed and restored here; nothing of it is played.
    if (placed.kind == FuzzContent::Kind::Scene) {
        // This state outlasts a single input, so it is reset and the random sequence reseeded to
        // keep earlier inputs from changing how this one plays.
        CommonInfo::ResetToProcessStart();
        Random::Seed(1);
        MemoryPreferenceStore store;
        // The order of these locals matters: the world is destroyed first, while the store is
        // still current, and the store itself last.
        ScopedCurrentPreferenceStore current(store);
        World world;
        StandInClips::AddTo(AudioSystem::In(world).Clips());
        SceneFileLoader& loader = SceneFileLoader::Mount(world, content.Directory());
        std::vector<std::string> problems;
        Scene staging(world, placed.name, Scene::Kind::Regular);
        // Building into the staging scene is the trial: only if it succeeds does the world load
        // the same file by name, and the frames step the world's own copy.
        if (loader.BuildScene(placed.name, staging, problems) && world.LoadSceneNow(placed.name)) {
            for (int frame = 0; frame < framesPlayed; ++frame) {
                world.Step(frameSeconds);
            }
        }
    }
    content.Restore(placed);
    return 0;
}
