#pragma once

#include <string>
#include <string_view>

#include "engine/core/Ref.h"

namespace horde {

class Component;
class GameObject;
class Text;

/// The small widget steps the menu controllers share. A reference the scene left empty, or a child
/// the scene lacks, is skipped with a log line that names the controller, the field or child, and
/// what was not done, so a designer sees which link to make.
class MenuWidgets {
public:
    /// Shows or hides `object`.
    static void SetShown(const Component& owner, const Ref<GameObject>& object, bool shown,
                         std::string_view fieldName);
    /// The Text of `parent`'s direct child `childName`, or nullptr with a log line.
    static Text* ChildText(const Component& owner, const GameObject& parent, std::string_view childName);
    /// The Text of `parent`'s first child, or nullptr with a log line.
    static Text* FirstChildText(const Component& owner, const GameObject& parent);
    /// Sets the text of `parent`'s first child.
    static void SetFirstChildText(const Component& owner, const GameObject& parent, std::string text);
    /// A button's list index from its object name ("3" -> 3); -1 for a name that is not an index.
    static int IndexFromName(const GameObject& button);
};

}  // namespace horde
