/*
 * Checks how a navigation area turns the colliders of a level into blocked cells: which colliders
 * count, which cells they block, when a reload reuses a bake, and what bad settings or an inactive
 * area lead to. Bakes are compared cell by cell with a grid obtained another way: by blocking a
 * box directly, by querying physics block by block, or by loading the same layout in a new world.
 * Where settings must be in place on activation, the object is built inactive and activated last.
 * The grid is then fetched from the area or from the world's NavigationSystem.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/log/LogCapture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "platform/PlatformTypes.h"
#include "platform/enemy/NavGrid.h"
#include "platform/enemy/NavGridArea.h"
#include "platform/enemy/NavigationSystem.h"

namespace horde::test {
namespace {

// Loads a scene whose function adds nothing, so that a test can create its own objects in it
// afterwards.
void LoadLevel(World& level) {
    PlatformTypes::Register();
    level.RegisterScene("Level", [](Scene&) { return true; });
    level.LoadSceneNow("Level");
}

class NavGridAreaTest : public ::testing::Test {
protected:
    void SetUp() override { LoadLevel(world); }

    // Sets the size after the component is attached, so callers ask for the grid only once this
    // has returned.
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
    // With a box 1 m high, the kerb's top is at -0.3 + 0.5 = 0.2 m and the beam's underside at 2.5
    // - 0.5 = 2 m, so one can be stepped over and the other walked under.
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
        // Each case has a world of its own, or the things of earlier cases would still stand at
        // the same spot.
        World caseWorld;
        LoadLevel(caseWorld);
        GameObject& thing = caseWorld.CreateObject("Thing");
        thing.SetActive(false);  // physics takes the collider as it is when it becomes active
        // The floor is at y = 10, so a bake that measured heights from the world's zero instead of
        // from the area would fail here.
        thing.transform().SetPosition({3.0f, 10.0f + c.height, 3.0f});
        thing.SetLayer(c.layer);
        thing.AddComponent<BoxCollider>().isTrigger = c.trigger;
        if (c.body != 0) {
            Rigidbody& body = thing.AddComponent<Rigidbody>();
            body.isKinematic = c.body == 1;
            // Without gravity a dynamic body is still in place after the step; it must be left out
            // for being dynamic, not for having fallen away.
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
        // The box reaches from x = 2.5 to 3.5, so a point at x = 6 shows that the bake did not
        // simply block everything.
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
    // No frame is stepped before this: asking for the grid has to bake it.
    const auto grid = world.GetSystem<NavigationSystem>().GridAt({0, 0, 0});
    ASSERT_NE(grid, nullptr);
    // The system and the area must hand out the same grid object, not two equal ones.
    ASSERT_EQ(grid, area.Grid());
    // The wall spans x -3..3, z -0.5..0.5; with a clearance of 0.4 cells reaching -3.4..3.4 and
    // -0.9..0.9 are blocked. Expected: the same as blocking the box on an empty grid.
    NavGrid expected(grid->MinCorner(), grid->Width(), grid->Depth(), grid->CellSize(), grid->Clearance());
    // BlockBox adds the grid's clearance itself, so it gets the bare wall.
    expected.BlockBox({-3.0f, 0, -0.5f}, {3.0f, 2, 0.5f});
    int differences = 0;
    int blocked = 0;
    for (int i = 0; i < grid->CellCount(); ++i) {
        differences += grid->IsWalkable(i) != expected.IsWalkable(i) ? 1 : 0;
        blocked += grid->IsWalkable(i) ? 0 : 1;
    }
    EXPECT_EQ(differences, 0);
    // With cells of half a metre, -3.4..3.4 touches the cells from -3.5 to 3.5, 14 of them, and
    // -0.9..0.9 those from -1 to 1, 4 of them.
    EXPECT_EQ(blocked, 14 * 4);
}

TEST_F(NavGridAreaTest, BadSizesAreRefusedWithALogLine) {
    struct Case {
        glm::vec2 size;
        float cellSize;
        const char* logged;
    };
    // At half-metre cells the last case asks for 200000 × 200000 = 40 billion cells, beyond the
    // limit and also beyond a 32-bit int, so the count must not overflow before it is checked.
    const std::vector<Case> cases = {
        {{0, 10}, 0.5f, "/Ground: NavGridArea needs a positive size and cell size"},
        {{10, 10}, -1.0f, "/Ground: NavGridArea needs a positive size and cell size"},
        {{100000, 100000}, 0.5f, "cells, more than 4000000; use larger cells or a smaller area"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        World caseWorld;
        LoadLevel(caseWorld);
        // Has to exist before the area is activated, as that is when the line is logged.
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

/// The bake as one physics query per block: the whole grid's box first, then quarters of a block only
/// where its query found a solid collider of the level or of a kinematic body, down to single cells.
void BakeByQueries(const PhysicsWorld& physics, LayerMask layers, NavGrid& grid, int x, int z, int width,
                   int depth) {
    const float cell = grid.CellSize();
    const glm::vec3 corner = grid.MinCorner();
    // The box runs from the centre of the block's first cell to the centre of its last, grown by
    // the clearance on each side. For a single cell that leaves a square around its centre
    // reaching out by the clearance, and the box of a larger block contains those of all its
    // cells. In height it covers only what a walking body would hit, from stepHeight to bodyHeight
    // above the grid's floor.
    const glm::vec3 low(corner.x + (static_cast<float>(x) + 0.5f) * cell - grid.Clearance(),
                        corner.y + NavGridArea::stepHeight,
                        corner.z + (static_cast<float>(z) + 0.5f) * cell - grid.Clearance());
    const glm::vec3 high(corner.x + (static_cast<float>(x + width) - 0.5f) * cell + grid.Clearance(),
                         corner.y + NavGridArea::bodyHeight,
                         corner.z + (static_cast<float>(z + depth) - 0.5f) * cell + grid.Clearance());
    // A single cell without clearance would give a box of no width, so half extents are kept at 1
    // mm or more. The quaternion is the identity, w coming first: the box is not turned.
    const std::vector<Collider*> found =
        physics.OverlapBox((low + high) * 0.5f, glm::max((high - low) * 0.5f, glm::vec3(0.001f)),
                           glm::quat(1.0f, 0.0f, 0.0f, 0.0f), layers, QueryTriggers::Ignore);
    // The body may sit on a parent of the collider's object, so parents are searched too. No body
    // means fixed level geometry; a dynamic body can be pushed away and does not count.
    const bool obstacle = std::any_of(found.begin(), found.end(), [](const Collider* collider) {
        const Rigidbody* body = collider->gameObject().GetComponentInParent<Rigidbody>();
        return body == nullptr || body->isKinematic;
    });
    // Nothing found for the block means nothing for its cells either, as their boxes lie inside
    // this one; they stay walkable without queries of their own.
    if (!obstacle) {
        return;
    }
    if (width == 1 && depth == 1) {
        grid.SetBlocked(grid.IndexOf(x, z), true);
        return;
    }
    // Halves are rounded up so that the first part is never empty: a width of 5 splits into 3 and
    // 2, a width of 1 into 1 and 0. The checks below skip the empty parts, so a strip one cell
    // wide is split along its length only until single cells remain.
    const int west = (width + 1) / 2;
    const int south = (depth + 1) / 2;
    BakeByQueries(physics, layers, grid, x, z, west, south);
    if (width > west) {
        BakeByQueries(physics, layers, grid, x + west, z, width - west, south);
    }
    if (depth > south) {
        BakeByQueries(physics, layers, grid, x, z + south, west, depth - south);
        if (width > west) {
            BakeByQueries(physics, layers, grid, x + west, z + south, width - west, depth - south);
        }
    }
}

/// A clutter of colliders of every kind over and around a grid: boxes turned every way, spheres,
/// tilted capsules, low and high ones, triggers, characters, pushed and kinematic bodies, some reaching
/// over the grid's edge, and boxes set on the cells' own boundaries, where touching decides.
void Clutter(World& level, glm::vec3 centre, glm::vec2 size, unsigned seed) {
    // A fixed seed makes a failure repeatable. The numbers are drawn from one sequence, so an
    // added or removed draw changes everything placed after it.
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const auto between = [&](float low, float high) { return low + (high - low) * unit(random); };
    // Placement repeats every 5 things, shape every 3 and role every 11. These share no factor, so
    // the combinations keep changing: thing 14 is not aligned, is a capsule (14 % 3 = 2) and is a
    // trigger (14 % 11 = 3).
    for (int i = 0; i < 60; ++i) {
        GameObject& thing = level.CreateObject("Thing");
        thing.SetActive(false);
        const bool aligned = i % 5 == 0;
        // Up to 0.6 of the size to either side, where the grid ends at 0.5: on a 20 m area centres
        // reach 12 m out and the edge is at 10 m.
        const glm::vec3 offset(between(-0.6f, 0.6f) * size.x, between(-1.5f, 3.0f),
                               between(-0.6f, 0.6f) * size.y);
        if (aligned) {
            // Faces on multiples of a quarter metre, as the cells' boxes are with round sizes.
            thing.transform().SetPosition(centre + glm::round(offset * 4.0f) / 4.0f + glm::vec3(0, 1, 0));
            // Sizes are multiples of half a metre, so half sizes are multiples of a quarter and,
            // around a centre rounded to quarters, the faces are too.
            thing.AddComponent<BoxCollider>().size = glm::vec3(std::round(between(1.0f, 8.0f)) * 0.5f, 1.0f,
                                                               std::round(between(1.0f, 8.0f)) * 0.5f);
        } else {
            thing.transform().SetPosition(centre + offset);
            // The small upward shift gives a draw of three zeros a direction; normalising a zero
            // vector would yield NaN.
            const glm::vec3 axis = glm::normalize(glm::vec3(between(-1, 1), between(-1, 1), between(-1, 1)) +
                                                  glm::vec3(0.0f, 0.01f, 0.0f));
            thing.transform().SetRotation(glm::angleAxis(between(0.0f, 6.28f), axis));
            switch (i % 3) {
                case 0:
                    thing.AddComponent<BoxCollider>().size = {between(0.1f, 4.0f), between(0.1f, 2.0f),
                                                              between(0.1f, 4.0f)};
                    break;
                case 1:
                    thing.AddComponent<SphereCollider>().radius = between(0.1f, 1.5f);
                    break;
                default: {
                    // Height and radius are drawn separately, so a capsule may come out shorter
                    // than its two round ends together.
                    CapsuleCollider& capsule = thing.AddComponent<CapsuleCollider>();
                    capsule.radius = between(0.1f, 0.8f);
                    capsule.height = between(0.1f, 4.0f);
                    break;
                }
            }
        }
        const int role = i % 11;
        // Looked up by the base class, since the shape added above differs from thing to thing.
        thing.GetComponent<Collider>()->isTrigger = role == 3;
        thing.SetLayer(role == 5 ? 13 : 0);
        // Role 7 is kinematic and should block cells, role 9 is dynamic and should not.
        if (role == 7 || role == 9) {
            Rigidbody& body = thing.AddComponent<Rigidbody>();
            body.isKinematic = role == 7;
            body.useGravity = false;
        }
        thing.SetActive(true);
    }
}

TEST(NavGridBake, BlocksTheSameCellsAsAQueryOfEveryBlock) {
    struct Case {
        const char* name;
        glm::vec3 centre;
        glm::vec2 size;
        float cellSize;
        float clearance;
        unsigned seed;
    };
    // The second case, without clearance, needs the smallest query box. The third has 17 rows of
    // cells, which split unevenly into 9 and 8, and a floor at y = 2.
    const std::vector<Case> cases = {
        {"the usual cells", {0, 0, 0}, {20, 20}, 0.5f, 0.4f, 1},
        {"no clearance", {0.3f, 0, -0.7f}, {13, 9}, 0.25f, 0.0f, 2},
        {"wide cells and clearance, off the origin", {40, 2, -25}, {30, 17}, 1.0f, 1.2f, 3},
        {"a long strip", {0, 0, 0}, {4, 30}, 0.5f, 0.4f, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World level;
        LoadLevel(level);
        Clutter(level, c.centre, c.size, c.seed);
        GameObject& ground = level.CreateObject("Ground");
        ground.SetActive(false);  // the grid is made with the settings the area has when it is enabled
        ground.transform().SetPosition(c.centre);
        NavGridArea& area = ground.AddComponent<NavGridArea>();
        area.size = c.size;
        area.cellSize = c.cellSize;
        area.clearance = c.clearance;
        ground.SetActive(true);
        level.Step(1.0f / 60.0f);
        const auto grid = area.Grid();
        ASSERT_NE(grid, nullptr);
        // Starts with the baked grid's own geometry but no blocked cells, so that an index means
        // the same cell in both.
        NavGrid expected(grid->MinCorner(), grid->Width(), grid->Depth(), grid->CellSize(),
                         grid->Clearance());
        // Uses the area's own layer mask, so both ways ignore the same layers, such as that of the
        // characters.
        BakeByQueries(level.GetSystem<PhysicsWorld>(), area.obstacleLayers, expected, 0, 0, expected.Width(),
                      expected.Depth());
        int differences = 0;
        // Counted on the reference grid. For the first case, 40 × 40 = 1600 cells, it has to come
        // out above 160 and below 1440.
        int blocked = 0;
        for (int i = 0; i < grid->CellCount(); ++i) {
            differences += grid->IsWalkable(i) != expected.IsWalkable(i) ? 1 : 0;
            blocked += expected.IsWalkable(i) ? 0 : 1;
        }
        EXPECT_EQ(differences, 0);
        // Neither empty nor full, or the comparison proves little.
        EXPECT_GT(blocked, grid->CellCount() / 10);
        EXPECT_LT(blocked, grid->CellCount() * 9 / 10);
    }
}

/// What the reloaded level of the bake reuse test is made of.
struct Layout {
    bool wall = true;
    glm::vec3 wallPosition{0.0f, 1.0f, 0.0f};
    glm::vec3 wallSize{6.0f, 2.0f, 1.0f};
    int wallBody = 0;  ///< 0 none, 1 kinematic, 2 dynamic
    int wallLayer = 0;
    bool crate = false;
    glm::vec3 areaCentre{0.0f};
    float cellSize = 0.5f;
    float clearance = 0.4f;
};

// Reads the layout anew on each load. The scene function holds it by reference, so changing the
// layout and loading again is how a test alters the level.
void Build(Scene& scene, const Layout& layout) {
    if (layout.wall) {
        GameObject& wall = scene.CreateObject("Wall");
        wall.transform().SetPosition(layout.wallPosition);
        wall.SetLayer(layout.wallLayer);
        wall.AddComponent<BoxCollider>().size = layout.wallSize;
        if (layout.wallBody != 0) {
            Rigidbody& body = wall.AddComponent<Rigidbody>();
            body.isKinematic = layout.wallBody == 1;
            body.useGravity = false;
        }
    }
    if (layout.crate) {
        GameObject& crate = scene.CreateObject("Crate");
        // Well away from the wall, so that the crate blocks cells of its own and its arrival shows
        // in the grid.
        crate.transform().SetPosition({5.0f, 0.5f, 5.0f});
        crate.AddComponent<BoxCollider>();
    }
    GameObject& ground = scene.CreateObject("Ground");
    ground.transform().SetPosition(layout.areaCentre);
    NavGridArea& area = ground.AddComponent<NavGridArea>();
    area.size = {20, 20};
    area.cellSize = layout.cellSize;
    area.clearance = layout.clearance;
}

/// Loads (or loads again) the level and returns its grid's blocked cells.
std::vector<int> BakedCells(World& level) {
    level.LoadSceneNow("Level");
    level.Step(1.0f / 60.0f);
    // The point has to lie on the area in every layout: moved by 1 m, the area still spans x from
    // -9 to 11.
    const auto grid = level.GetSystem<NavigationSystem>().GridAt({1, 0, 1});
    std::vector<int> blocked;
    // Without a grid the list stays empty, which the caller's check that the first bake blocked
    // something turns into a failure.
    for (int i = 0; grid != nullptr && i < grid->CellCount(); ++i) {
        if (!grid->IsWalkable(i)) {
            blocked.push_back(i);
        }
    }
    return blocked;
}

TEST(NavGridBakeReuse, ALevelLoadedAgainReusesItsBakeOnlyWhileItsObstaclesAndGridAreTheSame) {
    struct Case {
        const char* name;
        void (*change)(Layout&);
        bool reused;
    };
    const std::vector<Case> cases = {
        {"nothing changed", [](Layout&) {}, true},
        {"the wall moved", [](Layout& l) { l.wallPosition.x += 2.0f; }, false},
        {"the wall grew", [](Layout& l) { l.wallSize.z = 3.0f; }, false},
        {"the wall is gone", [](Layout& l) { l.wall = false; }, false},
        {"a crate was added", [](Layout& l) { l.crate = true; }, false},
        {"the wall is pushed about now", [](Layout& l) { l.wallBody = 2; }, false},
        {"the wall is on the characters' layer", [](Layout& l) { l.wallLayer = 13; }, false},
        {"the area moved", [](Layout& l) { l.areaCentre.x += 1.0f; }, false},
        {"the cells are larger", [](Layout& l) { l.cellSize = 1.0f; }, false},
        {"the clearance is wider", [](Layout& l) { l.clearance = 1.0f; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the world so that it outlives it: the scene function registered there
        // keeps a reference to it.
        Layout layout;
        World level;
        PlatformTypes::Register();
        level.RegisterScene("Level", [&layout](Scene& scene) {
            Build(scene, layout);
            return true;
        });
        const std::vector<int> first = BakedCells(level);
        ASSERT_FALSE(first.empty());
        c.change(layout);
        // The counter runs on over the world's life, so only its growth across the second load
        // tells whether that load reused a bake.
        const std::size_t restoredBefore = level.GetSystem<NavigationSystem>().BakeCache().Restored();
        const std::vector<int> again = BakedCells(level);
        EXPECT_EQ(level.GetSystem<NavigationSystem>().BakeCache().Restored() - restoredBefore,
                  c.reused ? 1u : 0u);

        // Bakes the changed layout in a world that has not loaded the level before, as the
        // reference. A stale bake restored in the first world would equal `first` and differ from
        // this.
        World fresh;
        fresh.RegisterScene("Level", [&layout](Scene& scene) {
            Build(scene, layout);
            return true;
        });
        const std::vector<int> expected = BakedCells(fresh);
        EXPECT_EQ(again, expected);
        // Cells are compared by index, so a moved area shows as well: its west edge goes from -10
        // to -9, and the wall's first blocked column from 13 to 11.
        if (!c.reused) {
            EXPECT_NE(expected, first) << "the change must show in the grid, or the case proves nothing";
        }
    }
}

TEST_F(NavGridAreaTest, AnInactiveAreaServesNoGrid) {
    NavGridArea& area = Area({0, 0, 0}, {10, 10});
    NavigationSystem& navigation = world.GetSystem<NavigationSystem>();
    ASSERT_NE(navigation.GridAt({1, 0, 1}), nullptr);
    // The point is inside the area, which spans -5 to 5, so a null grid from here on can only come
    // from the area being inactive.
    area.gameObject().SetActive(false);
    EXPECT_EQ(navigation.GridAt({1, 0, 1}), nullptr);
    EXPECT_EQ(area.Grid(), nullptr);
    // Activating it again must bring a grid back, without the component being added anew.
    area.gameObject().SetActive(true);
    EXPECT_NE(navigation.GridAt({1, 0, 1}), nullptr);
}

}  // namespace
}  // namespace horde::test
