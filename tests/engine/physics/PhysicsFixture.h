/*
 * Gives physics tests a world with one scene, short helpers for building objects with colliders,
 * and a journal of trigger hooks stamped with the step number. Colliders made by Box or Sphere, or
 * moved by Place, are synced at once, so a query can follow without a step. To gather hooks,
 * attach a recorder with Record and then call Step. Recorders write through pointers into the
 * fixture, so the fixture's journal and counter must outlive the world.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/LogCapture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/Reflector.h"

namespace horde::test {

/// Writes "<step> <object>.<Enter|Stay|Exit>(<other object>)" for every trigger hook it receives.
class TriggerRecorder : public Component {
public:
    static void Reflect(Reflector&) {}

    // Both pointers are borrowed and stay null until PhysicsFixture::Record sets them. Note reads
    // them unchecked, so no hook may arrive before that.
    std::vector<std::string>* journal = nullptr;
    const int* step = nullptr;

    void OnTriggerEnter(Collider& other) override { Note("Enter", other); }
    void OnTriggerStay(Collider& other) override { Note("Stay", other); }
    void OnTriggerExit(Collider& other) override { Note("Exit", other); }

private:
    void Note(const char* hook, Collider& other) {
        // In step 1, a hook on "Door" about "Player" gives "1 Door.Enter(Player)".
        journal->push_back(std::to_string(*step) + " " + gameObject().GetName() + "." + hook + "(" +
                           other.gameObject().GetName() + ")");
    }
};

/// A world with one loaded, empty scene and helpers that place colliders in it.
class PhysicsFixture : public ::testing::Test {
public:
    std::vector<std::string> journal;  // outlives the world, whose teardown may still deliver exits
    int steps = 0;
    LogCapture log;
    // Declared after journal, steps and log so that it is destroyed before them, and before
    // physics, whose initialiser needs a built world.
    World world;
    PhysicsWorld& physics = world.GetSystem<PhysicsWorld>();

    void SetUp() override {
        world.RegisterScene("Test", [](Scene&) { return true; });
        ASSERT_TRUE(world.LoadSceneNow("Test"));
    }

    /// One frame of exactly one fixed step.
    void Step() {
        // Counted before the world runs, so hooks from the first step are stamped 1, not 0.
        ++steps;
        world.Step(Time::fixedDeltaTime);
    }
    void Step(int count) {
        for (int i = 0; i < count; ++i) {
            Step();
        }
    }

    GameObject& Object(const std::string& name, glm::vec3 position = glm::vec3(0.0f),
                       GameObject* parent = nullptr) {
        GameObject& object = world.CreateObject(name, parent);
        object.transform().SetPosition(position);
        return object;
    }
    BoxCollider& Box(GameObject& object, glm::vec3 size, bool trigger = false) {
        auto& box = object.AddComponent<BoxCollider>();
        box.size = size;
        box.isTrigger = trigger;
        // Size and trigger flag are set after the component is added, so the sync comes last to
        // give queries the final values.
        physics.SyncTransforms();
        return box;
    }
    SphereCollider& Sphere(GameObject& object, float radius, bool trigger = false) {
        auto& sphere = object.AddComponent<SphereCollider>();
        sphere.radius = radius;
        sphere.isTrigger = trigger;
        physics.SyncTransforms();
        return sphere;
    }
    TriggerRecorder& Record(GameObject& object) {
        auto& recorder = object.AddComponent<TriggerRecorder>();
        recorder.journal = &journal;
        recorder.step = &steps;
        return recorder;
    }
    /// Moves an object and lets queries see it at once.
    void Place(GameObject& object, glm::vec3 position) {
        object.transform().SetPosition(position);
        physics.SyncTransforms();
    }
};

}  // namespace horde::test
