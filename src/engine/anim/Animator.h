#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace horde {

class Reflector;

/// Plays the named states of a model's animation. The states are listed in the scene; `defaultState`
/// (the first state when empty) plays each time the animator becomes active. Parameters are stored by
/// name for the window's animation and for code that reads them back; there are no automatic
/// transitions between states.
class Animator final : public Component {
public:
    static void Reflect(Reflector& r);

    /// Plays a state from its start, also the one already playing. A name that is not in `states` is
    /// refused with a log line naming this object and the state; the current state stays.
    void Play(std::string stateName);
    /// "" while no state plays (no states, or not yet active).
    const std::string& CurrentState() const { return current; }
    bool IsInState(std::string_view stateName) const { return current == stateName; }
    bool HasState(std::string_view stateName) const;

    /// Parameters read as false or 0 until set.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    /// A trigger stays set until reset (or consumed by whatever plays the animation).
    void SetTrigger(std::string name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;

    void OnEnable() override;

    std::vector<std::string> states;
    std::string defaultState;

private:
    std::string current;
    std::map<std::string, bool, std::less<>> bools;
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, int, std::less<>> integers;
    std::map<std::string, bool, std::less<>> triggers;
};

}  // namespace horde
