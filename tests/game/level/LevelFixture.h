#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/EditorCall.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/fixtures/MatchFixture.h"

namespace horde::test {

/// Counts the calls an editor event makes to "EventCounter.Count".
class EventCounter final : public Component {
public:
    static void Reflect(Reflector& r) { r.Operation("Count", &EventCounter::Count); }
    void Count() { ++calls; }
    int calls = 0;
};

/// The test match scene with room for level scripting: volumes and bodies are made far from the
/// level's own objects, and bodies move in and out of volumes by being placed.
class LevelFixture : public MatchFixture {
protected:
    /// Where volumes are made, away from the match scene's levels and arenas.
    static constexpr glm::vec3 site{0.0f, 0.0f, -500.0f};
    /// Where bodies wait outside every volume.
    static constexpr glm::vec3 outside{0.0f, 0.0f, -600.0f};

    LevelFixture() { TypeRegistry::Global().Register<EventCounter>("EventCounter"); }

    /// A trigger box of `size` at `at` carrying a T, made inactive so that the test can set T's
    /// fields first; Show() it then.
    template <typename T>
    T& AddVolume(std::string name, glm::vec3 at = site, glm::vec3 size = glm::vec3(2.0f)) {
        GameObject& object = world.CreateObject(std::move(name));
        object.SetActive(false);
        object.transform().SetPosition(at);
        BoxCollider& box = object.AddComponent<BoxCollider>();
        box.isTrigger = true;
        box.size = size;
        return object.AddComponent<T>();
    }

    static void Show(Component& component) { component.gameObject().SetActive(true); }

    /// A small moving body (kinematic) with `tag`, waiting outside.
    GameObject& AddBody(std::string tag, std::string name = "Body") {
        GameObject& body = world.CreateObject(std::move(name));
        body.SetActive(false);
        body.SetTag(std::move(tag));
        body.transform().SetPosition(outside);
        body.AddComponent<SphereCollider>().radius = 0.3f;
        body.AddComponent<Rigidbody>().isKinematic = true;
        body.SetActive(true);
        return body;
    }

    /// Places the body at `at` and runs a frame, so that the physics step sees it there.
    void MoveTo(GameObject& body, glm::vec3 at, float dt = 0.1f) {
        body.transform().SetPosition(at);
        Step(dt);
    }
    void Enter(GameObject& body, const Component& volume) { MoveTo(body, volume.transform().GetPosition()); }
    void Leave(GameObject& body) { MoveTo(body, outside); }

    EventCounter& AddCounter(std::string name = "Counter") {
        return world.CreateObject(std::move(name)).AddComponent<EventCounter>();
    }
    static EditorCall CountCall(EventCounter& counter) {
        return EditorCall{counter.gameObject(), "EventCounter.Count", {}};
    }

    /// Won: the match is over with stars; lost: over without.
    bool Won() const { return Ui().IsGameFinish() && Ui().GetStarsCount() > 0; }
    bool Lost() const { return Ui().IsGameFinish() && Ui().GetStarsCount() == 0; }
};

}  // namespace horde::test
