#pragma once

#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Component.h"
#include "platform/player/CharacterDamageReceiver.h"

namespace horde::test {

/// A character of the kit's own damage that writes each hit into a shared journal.
class RecordingCharacter : public Component, public CharacterDamageReceiver {
public:
    void ReceiveWeaponDamage(float amount, const glm::vec3& /*point*/) override {
        received += amount;
        journal->push_back(fmt::format("{} damage {:.0f}", gameObject().GetName(), amount));
    }
    void ReceiveBlastDamage(float amount, const glm::vec3& /*point*/) override {
        received += amount;
        journal->push_back(fmt::format("{} blast {:.0f}", gameObject().GetName(), amount));
    }

    std::vector<std::string>* journal = nullptr;
    float received = 0.0f;
};

/// Put on an effect template: each copy writes "<label> created" once and "<label>" each time it is shown.
class EffectMarker : public Component {
public:
    void OnCreate() override { journal->push_back(label + " created"); }
    void OnEnable() override { journal->push_back(label); }

    std::vector<std::string>* journal = nullptr;
    std::string label;
};

}  // namespace horde::test
