/*
 * Checks how kill-camera tracks decide whether they have room around a target. Each test builds a
 * track template and a target at the origin, puts one-unit blocks near it and calls
 * CheckIfPathISClear with a distance and an orientation. Target-phase tracks test a box against a
 * list of layers, while bullet-phase tracks accept the spot regardless.
 */
#include <string>

#include <gtest/gtest.h>

#include "game/killcam/KillCamFixture.h"

namespace horde::test {
namespace {

class EnemyTrackPathControllerTest : public KillCamTest {
protected:
    /// A box of one unit on `layer` at `position`.
    GameObject& Block(const std::string& name, glm::vec3 position, int layer) {
        GameObject& block = world.CreateObject(name);
        block.SetLayer(layer);
        block.transform().SetPosition(position);
        block.AddComponent<BoxCollider>();
        return block;
    }
};

TEST_F(EnemyTrackPathControllerTest, ATrackIsBlockedOnlyByAnExcludedLayerInsideItsBox) {
    struct Case {
        const char* name;
        int layer;
        glm::vec3 position;
        bool clear;
    };
    // The box: 4 wide, 2 high and 4 deep, its centre 2 above the target at the origin; turned 90
    // degrees, its centre offset stays unturned.
    for (const Case& c :
         {Case{"Rock", 9, {1.5f, 2.0f, 0.0f}, false}, Case{"Bush", 4, {1.5f, 2.0f, 0.0f}, true},
          Case{"FarRock", 9, {0.0f, 2.0f, 6.0f}, true}, Case{"LowRock", 9, {0.0f, -1.0f, 0.0f}, true}}) {
        SCOPED_TRACE(c.name);
        log.Clear();
        EnemyTrackPathController& track =
            TargetTrack(std::string("Track") + c.name, {0, 2, 0}, {4, 2, 4}, {3, 9});
        GameObject& target = world.CreateObject("Target");
        GameObject& block = Block(c.name, c.position, c.layer);
        EXPECT_EQ(track.CheckIfPathISClear(target.transform(), 0.0f, Transform::QuatFromEuler({0, 90, 0})),
                  c.clear);
        EXPECT_EQ(log.Count(c.name), c.clear ? 0 : 1);
        EXPECT_EQ(log.Count("not free"), c.clear ? 0 : 1);
        // The first Rock would block every later case too, so both objects go and a step runs
        // before the next round.
        world.Destroy(block);
        world.Destroy(target);
        Step();
    }
}

TEST_F(EnemyTrackPathControllerTest, TheBoxTurnsWithTheOrientation) {
    EnemyTrackPathController& track = TargetTrack("Long", {0, 2, 0}, {1, 1, 10}, {9});
    GameObject& target = world.CreateObject("Target");
    // The block covers x 3.5 to 4.5. Unturned, the box reaches only 0.5 along x; turned 90
    // degrees, its 10-unit side lies along x and reaches 5.
    Block("Rock", {4.0f, 2.0f, 0.0f}, 9);
    EXPECT_TRUE(track.CheckIfPathISClear(target.transform(), 0.0f, glm::quat(1, 0, 0, 0)));
    EXPECT_FALSE(track.CheckIfPathISClear(target.transform(), 0.0f, Transform::QuatFromEuler({0, 90, 0})));
}

TEST_F(EnemyTrackPathControllerTest, ABulletTrackIsAlwaysClear) {
    BulletTrackPathController& track = BulletTrack("Air", {{0, 0, 0}, {0, 0, 1}});
    GameObject& target = world.CreateObject("Target");
    // The block sits right on the path's first waypoint, on a layer that blocks target tracks.
    Block("Rock", {0.0f, 0.0f, 0.0f}, 9);
    EXPECT_TRUE(track.CheckIfPathISClear(target.transform(), 5.0f, glm::quat(1, 0, 0, 0)));
}

}  // namespace
}  // namespace horde::test
