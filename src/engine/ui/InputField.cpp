/*
 * Holds the text within its limit and reports changes. The methods that set the text pass it
 * through Limited first, and Type, SetCharacterLimit and the reflected operation all go through
 * SetText, so they share its change check.
 */
#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/reflect/Reflector.h"
#include "engine/ui/Utf8.h"

namespace horde {

void InputField::Reflect(Reflector& r) {
    r.Field("text", &InputField::text);
    r.Field("characterLimit", &InputField::characterLimit);
    r.Field("onValueChanged", &InputField::onValueChangedCalls);
    r.Field("onEndEdit", &InputField::onEndEditCalls);
    r.Operation("SetText", &InputField::SetText);
}

void InputField::OnCreate() {
    characterLimit = std::max(0, characterLimit);
    text = Limited(std::move(text));
}

void InputField::SetText(std::string newText) {
    std::string limited = Limited(std::move(newText));
    // Compared after the cut: with a limit of 3 and the text "abc", setting "abcd" fires nothing.
    if (limited == text) {
        return;
    }
    text = limited;
    // Listeners get their own copy: one of them may set the text again.
    onValueChangedCalls.Invoke(limited, EventLabel("onValueChanged"));
    onValueChanged.InvokeFor(*this, "onValueChanged", limited);
}

void InputField::SetTextWithoutNotify(std::string newText) {
    text = Limited(std::move(newText));
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit = std::max(0, limit);
    SetText(text);
}

bool InputField::Type(std::string newText) {
    if (!IsInteractable()) {
        return false;
    }
    SetText(std::move(newText));
    return true;
}

void InputField::EndEdit() {
    // A copy, so both groups of listeners receive the same text even if one of them sets the field
    // again.
    const std::string finalText = text;
    onEndEditCalls.Invoke(finalText, EventLabel("onEndEdit"));
    onEndEdit.InvokeFor(*this, "onEndEdit", finalText);
}

std::string InputField::Limited(std::string candidate) const {
    if (characterLimit > 0) {
        // The limit counts code points but resize takes bytes: a limit of 2 keeps three bytes of
        // "éab", two for é and one for a.
        candidate.resize(
            Utf8::TruncateToCodePoints(candidate, static_cast<std::size_t>(characterLimit)).size());
    }
    return candidate;
}

}  // namespace horde
