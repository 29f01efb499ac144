/*
 * The constructor saves the current store before replacing it, so nested scopes must end in
 * reverse order to restore correctly.
 */
#include "engine/prefs/ScopedCurrentPreferenceStore.h"

#include "engine/prefs/PreferenceStore.h"

namespace horde {

ScopedCurrentPreferenceStore::ScopedCurrentPreferenceStore(PreferenceStore& store)
    : previous(&PreferenceStore::Current()) {
    PreferenceStore::SetCurrent(&store);
}

ScopedCurrentPreferenceStore::~ScopedCurrentPreferenceStore() {
    PreferenceStore::SetCurrent(previous);
}

}  // namespace horde
