/*
 * Gives tests a component whose operations can be called by name and which records each call as a
 * line of text. Register puts the type into the global registry, so that calls such as
 * TestUiReceiver.TakeText can name it; a test then points journal at its own list.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"

namespace horde::test {

/// The target of scene-file calls in tests: each operation writes what it received into a journal.
class UiReceiver : public Component {
public:
    static void Reflect(Reflector& r) {
        r.Operation("Note", &UiReceiver::Note);
        r.Operation("TakeBool", &UiReceiver::TakeBool);
        r.Operation("TakeFloat", &UiReceiver::TakeFloat);
        r.Operation("TakeText", &UiReceiver::TakeText);
    }
    static void Register() { TypeRegistry::Global().Register<UiReceiver>("TestUiReceiver"); }

    void Note() { Write("Note"); }
    void TakeBool(bool value) { Write(value ? "TakeBool true" : "TakeBool false"); }
    void TakeFloat(float value) { Write("TakeFloat " + std::to_string(value)); }
    void TakeText(std::string value) { Write("TakeText " + value); }

    // Not owned: the list must outlive the calls that write to it. While this is null, calls leave
    // no trace.
    std::vector<std::string>* journal = nullptr;

private:
    void Write(std::string entry) {
        if (journal != nullptr) {
            journal->push_back(std::move(entry));
        }
    }
};

}  // namespace horde::test
