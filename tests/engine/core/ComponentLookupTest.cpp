/*
 * Looks components up by their own class, by a base class and by an interface that is not a
 * Component, on objects made directly and on copies. Lookups are repeated because results are
 * remembered between calls, and a remembered answer has to be as exact as a fresh one.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace horde::test {
namespace {

class Damageable {
public:
    virtual ~Damageable() = default;
    virtual int Armour() const = 0;
};

class LookBase : public Component {};
class LookDerived final : public LookBase {};
class LookOther final : public Component {};
/// The interface sits beside Component, so a pointer to it is not at the start of the object.
class LookArmoured final : public Component, public Damageable {
public:
    int Armour() const override { return armour; }
    int armour = 3;
};

class ComponentLookupTest : public ::testing::Test {
protected:
    World world;
};

TEST_F(ComponentLookupTest, FindsByExactTypeBaseAndInterfaceAndSkipsOthers) {
    GameObject& object = world.CreateObject("Thing");
    // Added first, so a search for the other types has to pass over a component that does not
    // match.
    LookOther& other = object.AddComponent<LookOther>();
    LookDerived& derived = object.AddComponent<LookDerived>();
    LookArmoured& armoured = object.AddComponent<LookArmoured>();
    // Twice each: the second answer comes from what the first one remembered.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(object.GetComponent<LookOther>(), &other);
        EXPECT_EQ(object.GetComponent<LookDerived>(), &derived);
        EXPECT_EQ(object.GetComponent<LookBase>(), &derived);
        // The cast shifts the address to the Damageable part. A lookup that returned the
        // component's start instead would fail here, and the virtual call below would go through
        // the wrong part of the object.
        EXPECT_EQ(object.GetComponent<Damageable>(), static_cast<Damageable*>(&armoured));
        EXPECT_EQ(object.GetComponent<Damageable>()->Armour(), 3);
        EXPECT_EQ(object.GetComponents<LookBase>().size(), 1u);
        // Another object without components must get null, even after this type was found
        // elsewhere.
        EXPECT_EQ(world.CreateObject("Empty").GetComponent<LookBase>(), nullptr);
    }
}

TEST_F(ComponentLookupTest, ACopyIsFoundByTheSameTypes) {
    GameObject& original = world.CreateObject("Original");
    original.AddComponent<LookDerived>();
    original.AddComponent<LookArmoured>().armour = 7;
    GameObject* copy = world.Instantiate(original);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->GetComponent<LookBase>(), nullptr);
    // The copy must own a component of its own, not find the original's.
    EXPECT_NE(copy->GetComponent<LookBase>(), original.GetComponent<LookBase>());
    ASSERT_NE(copy->GetComponent<Damageable>(), nullptr);
    // 7 differs from the default of 3, so it shows that the value was copied and not just the
    // class.
    EXPECT_EQ(copy->GetComponent<Damageable>()->Armour(), 7);
}

}  // namespace
}  // namespace horde::test
