#pragma once

#include <string_view>

namespace horde {

class Component;
class EditorEvent;

/// Fires the editor events of the level components, naming the firer in the log lines of calls that
/// cannot be made ("/Level3/Gate: SimpleTrigger.onTriggerEvent: ...").
class LevelEvents {
public:
    static void Fire(const EditorEvent& event, const Component& owner, std::string_view eventName);
};

}  // namespace horde
