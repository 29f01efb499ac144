/*
 * Checks what copying a template tree produces: where references held by its components point
 * afterwards, where the copy is placed, whether it is active, and what happens when a component
 * cannot be copied. The fixture registers its component types and loads an empty scene, so the
 * scene starts without root objects. Templates are built like ordinary objects but stay dormant in
 * a store of their own, and Instantiate turns them into live copies.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/LogCapture.h"
#include "engine/reflect/TypeRegistry.h"

namespace horde::test {
namespace {

/// Holds references of every kind that a template may point inside itself with.
class Linker : public Component {
public:
    // Lists each reference member, both single handles and the vector, under the name of its
    // field.
    static void Reflect(Reflector& r) {
        r.Field("self", &Linker::self);
        r.Field("child", &Linker::child);
        r.Field("childTransform", &Linker::childTransform);
        r.Field("partner", &Linker::partner);
        r.Field("outside", &Linker::outside);
        r.Field("list", &Linker::list);
    }

    Ref<GameObject> self;
    Ref<GameObject> child;
    Ref<Transform> childTransform;
    Ref<Linker> partner;
    Ref<GameObject> outside;
    std::vector<Ref<GameObject>> list;
};

/// Not copyable, so it cannot be instantiated.
class Unique : public Component {
public:
    static void Reflect(Reflector&) {}
    // A unique_ptr member removes the implicit copy constructor, which is what makes the whole
    // component uncopyable.
    std::unique_ptr<int> value = std::make_unique<int>(1);
};

class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        TypeRegistry::Global().Register<Linker>("TestLinker");
        // The refusal message is later searched for this registered name.
        TypeRegistry::Global().Register<Unique>("TestUnique");
        world.RegisterScene("Empty", [](Scene&) { return true; });
        world.LoadSceneNow("Empty");
    }
    World world;
};

TEST_F(TemplateTest, ReferencesInsideTheTreePointToTheCopy) {
    GameObject& outside = world.CreateObject("Outside");
    GameObject& root = world.CreateTemplate("Zombie");
    // Creating the child under a template root makes it part of the template, so it is copied
    // along with the root.
    GameObject& head = world.CreateObject("Head", &root);
    Linker& rootLinker = root.AddComponent<Linker>();
    Linker& headLinker = head.AddComponent<Linker>();
    rootLinker.self = root;
    rootLinker.child = head;
    rootLinker.childTransform = head.transform();
    rootLinker.partner = headLinker;
    rootLinker.outside = outside;
    // Mixes a target inside the tree with one outside, so elements of one vector must be treated
    // differently.
    rootLinker.list = {Ref<GameObject>(head), Ref<GameObject>(outside)};

    GameObject* copy = world.Instantiate(root, {1, 2, 3}, Transform::QuatFromEuler({0, 90, 0}));
    ASSERT_NE(copy, nullptr);
    GameObject* copiedHead = copy->FindChild("Head");
    ASSERT_NE(copiedHead, nullptr);
    const Linker& copied = *copy->GetComponent<Linker>();
    // Handles to objects, transforms and components inside the tree each resolve to the
    // counterpart in the copy.
    EXPECT_EQ(copied.self.Get(), copy);
    EXPECT_EQ(copied.child.Get(), copiedHead);
    EXPECT_EQ(copied.childTransform.Get(), &copiedHead->transform());
    EXPECT_EQ(copied.partner.Get(), copiedHead->GetComponent<Linker>());
    EXPECT_EQ(copied.outside.Get(), &outside) << "references out of the tree are kept";
    EXPECT_EQ(copied.list[0].Get(), copiedHead);
    EXPECT_EQ(copied.list[1].Get(), &outside);
    // Redirection must happen on the copy's components; changing the template's would spoil later
    // instantiations.
    EXPECT_EQ(rootLinker.child.Get(), &head) << "the template itself is untouched";

    const glm::vec3 position = copy->transform().GetPosition();
    EXPECT_NEAR(position.x, 1.0f, 1e-5f);
    EXPECT_NEAR(position.z, 3.0f, 1e-5f);
    // The angle goes in as degrees and back out through a quaternion, hence a wider tolerance than
    // for the position.
    EXPECT_NEAR(copy->transform().GetEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_TRUE(copy->IsActiveInHierarchy());
    EXPECT_FALSE(root.IsActiveInHierarchy()) << "templates stay dormant";
}

TEST_F(TemplateTest, InstantiatedUnderAParentAtAWorldPose) {
    GameObject& parent = world.CreateObject("Parent");
    parent.transform().SetPosition({10, 0, 0});
    GameObject& original = world.CreateTemplate("Pickup");
    // The position is in world space: 11 under a parent at 10 gives a local x of 1. Read as a
    // local position, it would have given 11.
    GameObject* copy = world.Instantiate(original, {11, 0, 0}, glm::quat(1, 0, 0, 0), &parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetParent(), &parent);
    EXPECT_NEAR(copy->transform().GetLocalPosition().x, 1.0f, 1e-5f);
}

TEST_F(TemplateTest, InactiveTemplateRootGivesAnInactiveCopy) {
    GameObject& original = world.CreateTemplate("Sleeper");
    // Sets the root's own flag, which the copy inherits. That differs from dormancy, which keeps a
    // template inactive whatever its flag says.
    original.SetActive(false);
    GameObject* copy = world.Instantiate(original);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->IsActiveSelf());
    copy->SetActive(true);
    EXPECT_TRUE(copy->IsActiveInHierarchy());
}

TEST_F(TemplateTest, UncopyableComponentRefusesWithALogLineAndLeavesNothing) {
    LogCapture log;
    GameObject& original = world.CreateTemplate("Broken");
    original.AddComponent<Unique>();
    // Measured after the template exists, so an unchanged size means the failed copy left no root
    // in the store; the scene's root count covers the other place it could remain.
    const std::size_t storeSize = world.TemplateStore().GetRoots().size();
    EXPECT_EQ(world.Instantiate(original), nullptr);
    EXPECT_EQ(log.Count("TestUnique"), 1);
    EXPECT_EQ(world.TemplateStore().GetRoots().size(), storeSize);
    EXPECT_EQ(world.ActiveScene()->GetRoots().size(), 0u);
}

}  // namespace
}  // namespace horde::test
