/*
 * Turns an exception that escaped a component into a log line and a disabled component. Report
 * sets the faulted flag before it disables, so a second throw during shutdown adds no further log
 * line.
 */
#include "engine/core/ComponentFault.h"

#include "engine/core/Component.h"
#include "engine/core/DemangledName.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace horde {

void ComponentFault::Report(Component& component, std::string_view hook, std::string_view detail,
                            const std::exception_ptr& error) {
    if (!component.faulted) {
        component.faulted = true;
        const std::string where = detail.empty() ? std::string(hook) : fmt::format("{} \"{}\"", hook, detail);
        Log::Error("{}: {} threw in {}: {}; the component is disabled",
                   component.owner ? component.owner->Path() : std::string("(detached)"),
                   DemangledName(typeid(component)), where, Describe(error));
    }
    // Disabling may call OnDisable, which may throw again: that lands here once more, already faulted.
    component.SetEnabled(false);
    component.StopAllSequences();
    // Disabling alone would leave delayed calls running, since InvokeQueue checks the object's
    // active state and not the component's enabled flag.
    component.CancelInvoke();
}

std::string ComponentFault::Describe(const std::exception_ptr& error) {
    try {
        // An exception_ptr can only be inspected by throwing it again and catching by type.
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return "an exception that is not a std::exception";
    }
}

}  // namespace horde
