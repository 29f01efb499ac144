/*
 * Gives animation tests a world whose scene is already loaded when a derived fixture's constructor
 * runs, so that constructor can create objects straight away.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace horde::test {

/// A world with an empty loaded scene.
class AnimFixture : public ::testing::Test {
protected:
    AnimFixture() {
        world.RegisterScene("Anim", [](Scene&) { return true; });
        world.LoadSceneNow("Anim");
    }

    void Run(int frames, float seconds) {
        for (int i = 0; i < frames; ++i) {
            world.Step(seconds);
        }
    }

    World world;
};

}  // namespace horde::test
