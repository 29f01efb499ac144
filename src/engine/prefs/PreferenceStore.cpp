/*
 * Keeps the process-wide pointer to the preference store in use, with an in-memory fallback while
 * it is null.
 */
#include "engine/prefs/PreferenceStore.h"

#include "engine/prefs/MemoryPreferenceStore.h"

namespace horde {

PreferenceStore* PreferenceStore::current = nullptr;

PreferenceStore::~PreferenceStore() {
    // Destroying the current store brings back the fallback instead of leaving a dangling pointer.
    if (current == this) {
        current = nullptr;
    }
}

PreferenceStore& PreferenceStore::Current() {
    if (current) {
        return *current;
    }
    static MemoryPreferenceStore processStore;
    return processStore;
}

void PreferenceStore::SetCurrent(PreferenceStore* store) {
    current = store;
}

}  // namespace horde
