/*
 * Finds texts, toggles objects and reads button indexes for menu components, logging a missing
 * link and carrying on. The owner argument serves only those log lines, naming the component and
 * object concerned.
 */
#include "game/menu/MenuWidgets.h"

#include <charconv>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Text.h"

namespace horde {

void MenuWidgets::SetShown(const Component& owner, const Ref<GameObject>& object, bool shown,
                           std::string_view fieldName) {
    if (GameObject* target = object.Get()) {
        target->SetActive(shown);
    } else {
        Log::Error("{} on {}: {} is not set; nothing to {}", owner.TypeName(), owner.gameObject().Path(),
                   fieldName, shown ? "show" : "hide");
    }
}

Text* MenuWidgets::ChildText(const Component& owner, const GameObject& parent, std::string_view childName) {
    const GameObject* child = parent.FindChild(childName);
    Text* text = child != nullptr ? child->GetComponent<Text>() : nullptr;
    if (text == nullptr) {
        Log::Error("{} on {}: {} has no child \"{}\" with a Text", owner.TypeName(),
                   owner.gameObject().Path(), parent.Path(), childName);
    }
    return text;
}

Text* MenuWidgets::FirstChildText(const Component& owner, const GameObject& parent) {
    // The emptiness test must come first, since front() on an empty container is undefined. Only
    // the first child is tried, even if a later one has a Text.
    Text* text = parent.GetChildren().empty() ? nullptr : parent.GetChildren().front()->GetComponent<Text>();
    if (text == nullptr) {
        Log::Error("{} on {}: the first child of {} has no Text", owner.TypeName(), owner.gameObject().Path(),
                   parent.Path());
    }
    return text;
}

void MenuWidgets::SetFirstChildText(const Component& owner, const GameObject& parent, std::string text) {
    // FirstChildText has already logged a missing label, so nothing is reported here.
    if (Text* label = FirstChildText(owner, parent)) {
        label->text = std::move(text);
    }
}

int MenuWidgets::IndexFromName(const GameObject& button) {
    const std::string& name = button.GetName();
    int index = -1;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
    // The full name must parse to a number of at least 0: "3a" stops early, "-2" fails the sign
    // test, and an empty or overflowing name sets the error; these all give -1.
    return error == std::errc() && end == name.data() + name.size() && index >= 0 ? index : -1;
}

}  // namespace horde
