#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace horde::test {
namespace {

using Journal = std::vector<std::string>;

Journal& HookJournal() {
    static Journal journal;
    return journal;
}

void Note(const Component& component, const char* what) {
    HookJournal().push_back(component.gameObject().Path() + " " + std::string(component.TypeName()) + "." +
                            what);
}

/// Overrides every lifecycle hook.
class RstEveryHook : public Component {
public:
    static void Reflect(Reflector& r) { r.Field("label", &RstEveryHook::label); }
    void OnCreate() override { Note(*this, "Create"); }
    void OnEnable() override { Note(*this, "Enable"); }
    void OnStart() override { Note(*this, "Start"); }
    void OnDisable() override { Note(*this, "Disable"); }
    void OnDestroy() override { Note(*this, "Destroy"); }
    std::string label;
};

/// Overrides only the hooks of going away, as a component that unregisters itself does.
class RstLeaveHooks : public Component {
public:
    static void Reflect(Reflector&) {}
    void OnDisable() override { Note(*this, "Disable"); }
    void OnDestroy() override { Note(*this, "Destroy"); }
};

/// Inherits its only hook, OnEnable, from a base class.
class RstEnableBase : public Component {
public:
    static void Reflect(Reflector&) {}
    void OnEnable() override { Note(*this, "Enable"); }
};
class RstEnableDerived : public RstEnableBase {};

/// Overrides no hook: it must not disturb the order of the others.
class RstNoHooks : public Component {
public:
    static void Reflect(Reflector& r) { r.Field("count", &RstNoHooks::count); }
    int count = 0;
};

// Nested objects mixing components with and without hooks, a disabled component and an inactive branch.
const char* const hookedLevel = R"([
  {"name": "Root", "components": [{"type": "RstNoHooks"}, {"type": "RstEveryHook"}, {"type": "RstLeaveHooks"}],
   "children": [
     {"name": "Child", "components": [{"type": "RstEnableDerived"}, {"type": "RstNoHooks", "count": 2},
                                      {"type": "RstEveryHook", "enabled": false}]},
     {"name": "Asleep", "active": false, "components": [{"type": "RstEveryHook"}]}]},
  {"name": "Second", "components": [{"type": "RstLeaveHooks"}, {"type": "RstEveryHook"}]}])";

class SceneRestartHooksTest : public ContentFixture {
protected:
    SceneRestartHooksTest() {
        TypeRegistry& registry = TypeRegistry::Global();
        registry.Register<RstEveryHook>("RstEveryHook");
        registry.Register<RstLeaveHooks>("RstLeaveHooks");
        registry.Register<RstEnableBase>("RstEnableBase");
        registry.Register<RstEnableDerived, RstEnableBase>("RstEnableDerived");
        registry.Register<RstNoHooks>("RstNoHooks");
        HookJournal().clear();
        WriteScene("Level", hookedLevel);
        loader = &Mount();
        world.RegisterScene("Elsewhere", [](Scene&) { return true; });
    }

    /// The hooks that loading "Level", playing a frame and loading another scene reach, in order.
    Journal PlayLevelOnce() {
        HookJournal().clear();
        EXPECT_TRUE(world.LoadSceneNow("Level"));
        world.Step(0.02f);
        EXPECT_TRUE(world.LoadSceneNow("Elsewhere"));
        return HookJournal();
    }

    SceneFileLoader* loader = nullptr;
};

// A restart builds the scene from its blueprint: every hook a component handles must be reached exactly as
// in a build read from the file, in the same order, and no hook of a class that lacks it.
TEST_F(SceneRestartHooksTest, ACopiedSceneReachesTheSameHooksAsARead) {
    const Journal read = PlayLevelOnce();
    ASSERT_EQ(loader->BlueprintsCopied(), 0u);
    const Journal copied = PlayLevelOnce();
    ASSERT_EQ(loader->BlueprintsCopied(), 1u);
    EXPECT_EQ(copied, read);

    const Journal expected = {
        "/Root RstEveryHook.Create",
        "/Root RstEveryHook.Enable",
        "/Root/Child RstEnableDerived.Enable",
        "/Root/Child RstEveryHook.Create",
        "/Second RstEveryHook.Create",
        "/Second RstEveryHook.Enable",
        "/Root RstEveryHook.Start",
        "/Second RstEveryHook.Start",
        // Unload: children before parents, components in reverse order; then destroy alike.
        "/Second RstEveryHook.Disable",
        "/Second RstLeaveHooks.Disable",
        "/Root RstLeaveHooks.Disable",
        "/Root RstEveryHook.Disable",
        "/Second RstEveryHook.Destroy",
        "/Second RstLeaveHooks.Destroy",
        "/Root/Child RstEveryHook.Destroy",
        "/Root RstLeaveHooks.Destroy",
        "/Root RstEveryHook.Destroy",
    };
    EXPECT_EQ(read, expected);
}

// A component made outside Component::Make has no known class, so it is given every hook.
TEST_F(SceneRestartHooksTest, AComponentOfUnknownClassGetsEveryHook) {
    HookJournal().clear();
    ASSERT_TRUE(world.LoadSceneNow("Elsewhere"));
    GameObject& object = world.CreateObject("Loose");
    object.AddComponent(std::make_unique<RstLeaveHooks>());
    object.AddComponent(std::make_unique<RstEnableDerived>());
    ASSERT_TRUE(world.LoadSceneNow("Elsewhere"));
    EXPECT_EQ(HookJournal(), (Journal{"/Loose ?.Enable", "/Loose ?.Disable", "/Loose ?.Destroy"}));
}

TEST(LifecycleMask, CountsTheHooksTheClassOrABaseOverrides) {
    struct Case {
        const char* name;
        std::uint8_t mask;
        std::uint8_t expected;
    };
    const Case cases[] = {
        {"no hooks", LifecycleMaskOf<RstNoHooks>(), 0},
        {"every hook", LifecycleMaskOf<RstEveryHook>(),
         HookCreate | HookEnable | HookStart | HookDisable | HookDestroy},
        {"leaving only", LifecycleMaskOf<RstLeaveHooks>(), HookDisable | HookDestroy},
        {"inherited", LifecycleMaskOf<RstEnableDerived>(), HookEnable},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.mask, c.expected) << c.name;
    }
}

}  // namespace
}  // namespace horde::test
