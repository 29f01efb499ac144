#pragma once

namespace horde {

class PreferenceStore;

/// Makes a store the current one while it lives and restores the previous one after (tests, tools).
class ScopedCurrentPreferenceStore {
public:
    explicit ScopedCurrentPreferenceStore(PreferenceStore& store);
    ~ScopedCurrentPreferenceStore();
    ScopedCurrentPreferenceStore(const ScopedCurrentPreferenceStore&) = delete;
    ScopedCurrentPreferenceStore& operator=(const ScopedCurrentPreferenceStore&) = delete;

private:
    PreferenceStore* previous;
};

}  // namespace horde
