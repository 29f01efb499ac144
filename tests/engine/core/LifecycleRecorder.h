/*
 * A component that turns the engine's hook calls into lines of text, so a test can compare the
 * order of calls across several objects with one expected list.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Reflector.h"

namespace horde::test {

/// Writes "<object>.<hook>" into a shared journal for every hook it receives.
class LifecycleRecorder : public Component {
public:
    static void Reflect(Reflector&) {}

    // Not owned; it must stay valid until the last hook has run, teardown included. While it is
    // null, hooks leave no trace.
    std::vector<std::string>* journal = nullptr;

    void OnCreate() override { Note("Create"); }
    void OnEnable() override { Note("Enable"); }
    void OnStart() override { Note("Start"); }
    void OnUpdate() override { Note("Update"); }
    void OnLateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("Disable"); }
    void OnDestroy() override { Note("Destroy"); }

private:
    // An object named "P" receiving OnCreate adds "P.Create"; two recorders on one object write
    // identical lines.
    void Note(const char* hook) {
        if (journal != nullptr) {
            journal->push_back(gameObject().GetName() + "." + hook);
        }
    }
};

}  // namespace horde::test
