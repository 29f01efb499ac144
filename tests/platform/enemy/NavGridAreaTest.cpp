#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/LogCapture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "platform/PlatformTypes.h"
#include "platform/enemy/NavGrid.h"
#include "platform/enemy/NavGridArea.h"
#include "platform/enemy/NavigationSystem.h"

namespace horde::test {
namespace {

void LoadLevel(World& level) {
    PlatformTypes::Register();
    level.RegisterScene("Level", [](Scene&) { return true; });
    level.LoadSceneNow("Level");
}

class NavGridAreaTest : public ::testing::Test {
protected:
    void SetUp() override { LoadLevel(world); }

    NavGridArea& Area(glm::vec3 centre, glm::vec2 size) {
        GameObject& ground = world.CreateObject("Ground");
        ground.transform().SetPosition(centre);
        NavGridArea& area = ground.AddComponent<NavGridArea>();
        area.size = size;
        return area;
    }

    World world;
};

TEST_F(NavGridAreaTest, TheLevelsSolidCollidersInTheWayBecomeObstacles) {
    struct Case {
        const char* name;
        float height;  ///< of the 1 m box's centre above the floor
        int layer;
        bool trigger;
        int body;  ///< 0 none, 1 kinematic, 2 dynamic
        bool blocks;
    };
    const std::vector<Case> cases = {
        {"a crate", 0.5f, 0, false, 0, true},
        {"a moving platform", 0.5f, 4, false, 1, true},
        {"a kerb below step height", -0.3f, 0, false, 0, false},
        {"a beam above the head", 2.5f, 0, false, 0, false},
        {"a character", 0.5f, 13, false, 0, false},
        {"a trigger volume", 0.5f, 0, true, 0, false},
        {"a pickup that gets pushed", 0.5f, 0, false, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World caseWorld;
        LoadLevel(caseWorld);
        GameObject& thing = caseWorld.CreateObject("Thing");
        thing.SetActive(false);  // physics takes the collider as it is when it becomes active
        thing.transform().SetPosition({3.0f, 10.0f + c.height, 3.0f});
        thing.SetLayer(c.layer);
        thing.AddComponent<BoxCollider>().isTrigger = c.trigger;
        if (c.body != 0) {
            Rigidbody& body = thing.AddComponent<Rigidbody>();
            body.isKinematic = c.body == 1;
            body.useGravity = false;
        }
        thing.SetActive(true);
        GameObject& ground = caseWorld.CreateObject("Ground");
        ground.transform().SetPosition({0, 10, 0});
        NavGridArea& area = ground.AddComponent<NavGridArea>();
        area.size = {20, 20};
        caseWorld.Step(1.0f / 60.0f);
        const auto grid = caseWorld.GetSystem<NavigationSystem>().GridAt({3, 10, 3});
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->IsWalkable(glm::vec3(3, 10, 3)), !c.blocks);
        EXPECT_TRUE(grid->IsWalkable(glm::vec3(6, 10, 3))) << "clear of it";
    }
}

TEST_F(NavGridAreaTest, BakingBlocksExactlyTheCellsTheColliderComesNear) {
    GameObject& wall = world.CreateObject("Wall");
    wall.SetActive(false);
    wall.transform().SetPosition({0.0f, 1.0f, 0.0f});
    wall.AddComponent<BoxCollider>().size = {6.0f, 2.0f, 1.0f};
    wall.SetActive(true);
    NavGridArea& area = Area({0, 0, 0}, {20, 20});
    const auto grid = world.GetSystem<NavigationSystem>().GridAt({0, 0, 0});
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid, area.Grid());
    // The wall spans x -3..3, z -0.5..0.5; with a clearance of 0.4 cells reaching -3.4..3.4 and
    // -0.9..0.9 are blocked. Expected: the same as blocking the box on an empty grid.
    NavGrid expected(grid->MinCorner(), grid->Width(), grid->Depth(), grid->CellSize(), grid->Clearance());
    expected.BlockBox({-3.0f, 0, -0.5f}, {3.0f, 2, 0.5f});
    int differences = 0;
    int blocked = 0;
    for (int i = 0; i < grid->CellCount(); ++i) {
        differences += grid->IsWalkable(i) != expected.IsWalkable(i) ? 1 : 0;
        blocked += grid->IsWalkable(i) ? 0 : 1;
    }
    EXPECT_EQ(differences, 0);
    EXPECT_EQ(blocked, 14 * 4);
}

TEST_F(NavGridAreaTest, BadSizesAreRefusedWithALogLine) {
    struct Case {
        glm::vec2 size;
        float cellSize;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {{0, 10}, 0.5f, "/Ground: NavGridArea needs a positive size and cell size"},
        {{10, 10}, -1.0f, "/Ground: NavGridArea needs a positive size and cell size"},
        {{100000, 100000}, 0.5f, "cells, more than 4000000; use larger cells or a smaller area"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        World caseWorld;
        LoadLevel(caseWorld);
        LogCapture log;
        GameObject& ground = caseWorld.CreateObject("Ground");
        ground.SetActive(false);
        NavGridArea& area = ground.AddComponent<NavGridArea>();
        area.size = c.size;
        area.cellSize = c.cellSize;
        ground.SetActive(true);
        EXPECT_EQ(area.Grid(), nullptr);
        EXPECT_TRUE(log.Contains(c.logged));
    }
}

TEST_F(NavGridAreaTest, AnInactiveAreaServesNoGrid) {
    NavGridArea& area = Area({0, 0, 0}, {10, 10});
    NavigationSystem& navigation = world.GetSystem<NavigationSystem>();
    ASSERT_NE(navigation.GridAt({1, 0, 1}), nullptr);
    area.gameObject().SetActive(false);
    EXPECT_EQ(navigation.GridAt({1, 0, 1}), nullptr);
    EXPECT_EQ(area.Grid(), nullptr);
    area.gameObject().SetActive(true);
    EXPECT_NE(navigation.GridAt({1, 0, 1}), nullptr);
}

}  // namespace
}  // namespace horde::test
