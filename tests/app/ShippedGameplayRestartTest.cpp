#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/headless/StandInClips.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ComponentTypeId.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/ScopedCurrentPreferenceStore.h"
#include "engine/random/Random.h"
#include "engine/scene/SceneFileLoader.h"
#include "game/state/CommonInfo.h"
#include "game/state/StoredEnums.h"
#include "platform/enemy/NavGrid.h"
#include "platform/enemy/NavGridArea.h"
#include "platform/enemy/NavigationSystem.h"

namespace horde::test {
namespace {

/// The walkable cells of every nav grid of the active scene, in the order of their areas.
std::vector<std::vector<bool>> WalkableCells(World& world) {
    std::vector<std::vector<bool>> grids;
    for (const auto& root : world.ActiveScene()->GetRoots()) {
        for (const NavGridArea* area : root->GetComponentsInChildren<NavGridArea>()) {
            const std::shared_ptr<NavGrid> grid = area->Grid();
            EXPECT_NE(grid, nullptr) << area->gameObject().Path();
            if (grid == nullptr) {
                continue;
            }
            world.GetSystem<NavigationSystem>().GridAt(grid->CenterOf(0));  // bakes it if still pending
            std::vector<bool> walkable;
            for (int cell = 0; cell < grid->CellCount(); ++cell) {
                walkable.push_back(grid->IsWalkable(cell));
            }
            grids.push_back(std::move(walkable));
        }
    }
    return grids;
}

/// The shipped Gameplay scene of one battle type in a world of its own, as a match plays it.
class ShippedGameplayWorld {
public:
    explicit ShippedGameplayWorld(BattleType mode) : storeScope(store) {
        CommonInfo::ResetToProcessStart();
        CommonInfo::battleType = mode;
        CommonInfo::levelToLoad = 0;
        CommonInfo::bossesToSpawn = 1;
        Random::Seed(7);
        world.GetSystem<PhysicsWorld>();
        StandInClips::AddTo(AudioSystem::In(world).Clips());
        const char* source = std::getenv("HORDE_SOURCE_DIR");
        EXPECT_NE(source, nullptr) << "HORDE_SOURCE_DIR names the source tree (ctest sets it)";
        loader = &SceneFileLoader::Mount(world, std::filesystem::path(source ? source : ".") / "content");
    }

    void LoadAndPlay(int frames) {
        ASSERT_TRUE(world.LoadSceneNow("Gameplay"));
        for (int frame = 0; frame < frames; ++frame) {
            world.Step(1.0f / 60.0f);
        }
    }

    MemoryPreferenceStore store;
    ScopedCurrentPreferenceStore storeScope;
    World world;
    SceneFileLoader* loader = nullptr;
};

// A restart copies the blueprint and restores the nav grid from the world's bake cache: what enemies walk
// on must be what a first build of the same level bakes, cell for cell, in every battle type.
TEST(ShippedGameplayRestart, ARestartedLevelHasTheNavGridsOfAFreshBuild) {
    for (const BattleType mode :
         {BattleType::Story, BattleType::Infinite, BattleType::BossBattles, BattleType::Sniper}) {
        SCOPED_TRACE(static_cast<int>(mode));
        std::vector<std::vector<bool>> freshGrids;
        {
            ShippedGameplayWorld fresh(mode);
            fresh.LoadAndPlay(2);
            freshGrids = WalkableCells(fresh.world);
        }
        ShippedGameplayWorld restarted(mode);
        restarted.LoadAndPlay(120);
        restarted.LoadAndPlay(2);
        EXPECT_EQ(restarted.loader->BlueprintsCopied(), 1u) << "the restart read the file again";
        ASSERT_FALSE(freshGrids.empty());
        EXPECT_EQ(WalkableCells(restarted.world), freshGrids);
    }
}

}  // namespace
}  // namespace horde::test
