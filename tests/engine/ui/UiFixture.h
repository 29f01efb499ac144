#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/reflect/MemberField.h"
#include "engine/reflect/TypeInfo.h"

namespace horde::test {

/// A world with an empty loaded scene, where widgets are built in code.
class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        world.RegisterScene("Ui", [](Scene&) { return true; });
        world.LoadSceneNow("Ui");
    }

    /// A new object with a component T, under `parent` or as a root.
    template <typename T>
    T& Add(std::string name, GameObject* parent = nullptr) {
        return world.CreateObject(std::move(name), parent).AddComponent<T>();
    }

    /// Writes a reflected field the way a scene file does, past the component's setters.
    template <typename C, typename M>
    static void WriteField(C& component, std::string_view name, M value) {
        const auto* field = dynamic_cast<const MemberField<C, M>*>(component.GetTypeInfo()->FindField(name));
        ASSERT_NE(field, nullptr) << name;
        field->Of(component) = std::move(value);
    }

    World world;
};

}  // namespace horde::test
