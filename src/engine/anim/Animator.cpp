/*
 * Keeps the name of the current state and four maps of named parameters. OnEnable picks the
 * starting state and Play replaces it, both checking names through HasState. The parameters are
 * plain storage: setting one never changes the state, and the getters share one lookup with a
 * fallback.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflector.h"

namespace horde {
namespace {

// Value is deduced from the fallback, so its type must match the map's. A fallback of 0 instead of
// 0.0f for floats would make Value an int and cut a stored 0.75 to 0.
template <typename Map, typename Value>
Value ValueOr(const Map& values, std::string_view name, Value fallback) {
    auto it = values.find(name);
    return it == values.end() ? fallback : it->second;
}

}  // namespace

void Animator::Reflect(Reflector& r) {
    r.Field("states", &Animator::states);
    r.Field("defaultState", &Animator::defaultState);
    r.Operation("Play", &Animator::Play);
    r.Operation("SetTrigger", &Animator::SetTrigger);
}

void Animator::OnEnable() {
    // Must come first, because front() on an empty vector is undefined.
    if (states.empty()) {
        current.clear();
        return;
    }
    if (!defaultState.empty() && !HasState(defaultState)) {
        Log::Error("{}: Animator defaultState \"{}\" is not one of its states; \"{}\" plays instead",
                   gameObject().Path(), defaultState, states.front());
    }
    // With states "idle" and "run", a defaultState of "walk" is logged and gives "idle"; an empty
    // defaultState gives "idle" without a log line.
    current = HasState(defaultState) ? defaultState : states.front();
}

void Animator::Play(std::string stateName) {
    if (!HasState(stateName)) {
        Log::Error("{}: Animator has no state \"{}\"; it stays in \"{}\"", gameObject().Path(), stateName,
                   current);
        return;
    }
    current = std::move(stateName);
}

bool Animator::HasState(std::string_view stateName) const {
    return std::find(states.begin(), states.end(), stateName) != states.end();
}

void Animator::SetBool(std::string_view name, bool value) {
    bools.insert_or_assign(std::string(name), value);
}

bool Animator::GetBool(std::string_view name) const {
    return ValueOr(bools, name, false);
}

void Animator::SetFloat(std::string_view name, float value) {
    floats.insert_or_assign(std::string(name), value);
}

float Animator::GetFloat(std::string_view name) const {
    return ValueOr(floats, name, 0.0f);
}

void Animator::SetInteger(std::string_view name, int value) {
    integers.insert_or_assign(std::string(name), value);
}

int Animator::GetInteger(std::string_view name) const {
    return ValueOr(integers, name, 0);
}

void Animator::SetTrigger(std::string name) {
    triggers.insert_or_assign(std::move(name), true);
}

// Erasing the entry makes IsTriggerSet fall back to false; a name that was never set is left
// alone.
void Animator::ResetTrigger(std::string_view name) {
    if (auto it = triggers.find(name); it != triggers.end()) {
        triggers.erase(it);
    }
}

bool Animator::IsTriggerSet(std::string_view name) const {
    return ValueOr(triggers, name, false);
}

}  // namespace horde
