#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace horde {

class Component;

/// The error boundary around every call the engine makes into a component: hooks, triggers, timed
/// sequences, delayed calls, messages, editor event calls and UI listeners. An exception out of such a
/// call is caught where the engine made it, logged once with the object path, the component's type and
/// the hook, and the component is disabled (its sequences and delayed calls stop); the frame goes on,
/// so one faulty component never ends the game.
class ComponentFault {
public:
    /// Runs `call` for `component`; false when it threw (and the fault was handled). `detail` names
    /// the operation or event where the hook alone does not say what ran ("Invoke", "Spawn").
    template <typename Call>
    static bool Guard(Component& component, std::string_view hook, std::string_view detail, Call&& call) {
        try {
            std::forward<Call>(call)();
            return true;
        } catch (...) {
            Report(component, hook, detail, std::current_exception());
            return false;
        }
    }
    template <typename Call>
    static bool Guard(Component& component, std::string_view hook, Call&& call) {
        return Guard(component, hook, {}, std::forward<Call>(call));
    }

    /// Handles an exception that came out of `component` in `hook`.
    static void Report(Component& component, std::string_view hook, std::string_view detail,
                       const std::exception_ptr& error);
    /// What an exception says: its what(), or a note that it is no std::exception.
    static std::string Describe(const std::exception_ptr& error);
};

}  // namespace horde
