#pragma once

#include <string>

#include "engine/reflect/EditorEvent.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace horde {

/// A single-line text entry holding UTF-8. The character limit counts code points (0 means no limit);
/// any text set is cut to it. A change of text fires "onValueChanged" (scene calls, then code
/// listeners); ending an edit fires "onEndEdit" with the final text.
class InputField final : public Selectable {
public:
    static void Reflect(Reflector& r);

    const std::string& GetText() const { return text; }
    /// From code, whether or not the field is interactable; cut to the limit, notifies on a change.
    void SetText(std::string newText);
    void SetTextWithoutNotify(std::string newText);

    int GetCharacterLimit() const { return characterLimit; }
    /// A negative limit counts as 0 (no limit). A lower limit cuts the current text, notifying.
    void SetCharacterLimit(int limit);

    /// A user's typing: replaces the text while the field is interactable. Returns whether it was taken.
    bool Type(std::string newText);
    /// The user finished editing (confirmed, or moved away): fires onEndEdit with the text.
    void EndEdit();

    /// Cuts the text a scene file gave to the limit.
    void OnCreate() override;

    UiEvent<std::string> onValueChanged;
    UiEvent<std::string> onEndEdit;
    /// The scene file's "onValueChanged" and "onEndEdit" calls; those without an "arg" receive the text.
    EditorEvent onValueChangedCalls{EditorEvent::Argument::FromCaller};
    EditorEvent onEndEditCalls{EditorEvent::Argument::FromCaller};

private:
    std::string Limited(std::string candidate) const;

    std::string text;
    int characterLimit = 0;
};

}  // namespace horde
