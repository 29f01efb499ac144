#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"

namespace horde::test {

// A body copied from a template (or from the blueprint of a scene, at each restart) keeps every setting
// the template gave it, the centre of mass among them.
TEST(RigidbodyCopyTest, ACopyKeepsEverySetting) {
    World world;
    GameObject& original = world.CreateTemplate("Body");
    Rigidbody& body = original.AddComponent<Rigidbody>();
    body.mass = 3.5f;
    body.useGravity = false;
    body.isKinematic = true;
    body.centerOfMass = glm::vec3(0.0f, 0.9f, 0.1f);
    body.drag = 0.25f;
    body.angularDrag = 0.75f;
    body.sleepDelay = 4.0f;

    GameObject* copy = world.InstantiateUnloaded(original, world.TemplateStore(), nullptr);
    ASSERT_NE(copy, nullptr);
    const Rigidbody* copied = copy->GetComponent<Rigidbody>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->mass, body.mass);
    EXPECT_EQ(copied->useGravity, body.useGravity);
    EXPECT_EQ(copied->isKinematic, body.isKinematic);
    EXPECT_EQ(copied->centerOfMass, body.centerOfMass);
    EXPECT_EQ(copied->drag, body.drag);
    EXPECT_EQ(copied->angularDrag, body.angularDrag);
    EXPECT_EQ(copied->sleepDelay, body.sleepDelay);
}

}  // namespace horde::test
