#pragma once

#include <array>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/reflect/EnumNames.h"

namespace horde {

class Reflector;

/// Scene files name the members of the rotation space.
template <>
struct EnumNames<Space> {
    static constexpr std::array<std::string_view, 2> names{"Self", "World"};
};

/// Turns its object every frame by `dir` × `rotateSpeed` degrees per second of scaled time, about the
/// axes of `space`; it holds still while the player drags the menu's weapon model (a drag on the
/// live WeaponRotatorZoneForWeaponPanel) and while the time scale is 0.
class Rotator final : public Component {
public:
    static void Reflect(Reflector& r);

    void OnUpdate() override;

    Space space = Space::Self;
    glm::vec3 dir{0.0f};
    float rotateSpeed = 30.0f;
};

}  // namespace horde
