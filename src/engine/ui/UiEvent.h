#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/ComponentFault.h"
#include "engine/ui/UiListenerToken.h"

namespace horde {

class Component;

/// An event of a UI control with listeners added and removed in code (the calls configured in a scene
/// file live beside it, see the controls). Listeners run in the order they were added.
///
/// Dispatch is re-entrant and safe against changes made by the listeners themselves: a listener
/// removed during a dispatch (by itself or by another) is not called again, even later in that same
/// dispatch; a listener added during a dispatch is first called by the next one.
///
/// Listeners belong to one instance: a copy (a control instantiated from a template) starts with none,
/// since the copied closures would point at the original's surroundings.
template <typename... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    UiEvent() = default;
    UiEvent(const UiEvent& /*other*/) {}
    UiEvent& operator=(const UiEvent&) = delete;

    UiListenerToken AddListener(Listener listener) {
        UiListenerToken token = UiListenerToken::Next();
        entries.push_back(std::make_unique<Entry>(Entry{token, std::move(listener), false}));
        return token;
    }

    /// False when the token names no listener of this event (never added, or removed already).
    bool RemoveListener(UiListenerToken token) {
        for (auto& entry : entries) {
            if (entry->token == token && !entry->removed) {
                MarkRemoved(*entry);
                return true;
            }
        }
        return false;
    }

    void RemoveAllListeners() {
        for (auto& entry : entries) {
            if (!entry->removed) {
                MarkRemoved(*entry);
            }
        }
    }

    std::size_t ListenerCount() const {
        return static_cast<std::size_t>(
            std::count_if(entries.begin(), entries.end(), [](const auto& entry) { return !entry->removed; }));
    }

    /// Calls the listeners; an exception out of one reaches the caller.
    void Invoke(const Args&... args) {
        DispatchScope scope(*this);
        // Entries live behind pointers and are only erased once no dispatch runs, so `i` and the
        // listener being called stay valid while listeners add or remove others.
        const std::size_t count = entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            Entry& entry = *entries[i];
            if (!entry.removed && entry.listener) {
                entry.listener(args...);
            }
        }
    }

    /// Calls the listeners of `control`'s event `label` behind the error boundary: a listener that
    /// throws is reported against the control, which is disabled, and the listeners after it are not
    /// called.
    void InvokeFor(Component& control, std::string_view label, const Args&... args) {
        ComponentFault::Guard(control, "UI listener of", label, [&] { Invoke(args...); });
    }

private:
    struct Entry {
        UiListenerToken token;
        Listener listener;
        bool removed;
    };

    /// Counts nested dispatches and erases removed entries when the outermost one ends, also when a
    /// listener throws.
    class DispatchScope {
    public:
        explicit DispatchScope(UiEvent& owner) : event(owner) { ++event.dispatchDepth; }
        ~DispatchScope() {
            if (--event.dispatchDepth == 0) {
                event.EraseRemoved();
            }
        }
        DispatchScope(const DispatchScope&) = delete;
        DispatchScope& operator=(const DispatchScope&) = delete;

    private:
        UiEvent& event;
    };

    void MarkRemoved(Entry& entry) {
        entry.removed = true;
        if (dispatchDepth == 0) {
            EraseRemoved();
        }
    }

    void EraseRemoved() {
        std::erase_if(entries, [](const auto& entry) { return entry->removed; });
    }

    std::vector<std::unique_ptr<Entry>> entries;
    int dispatchDepth = 0;
};

}  // namespace horde
