// PreferenceStore::Current(): the store that game code reaches.

#include <gtest/gtest.h>

#include "engine/prefs/MemoryPreferenceStore.h"

namespace horde {
namespace {

// Checks which store PreferenceStore::Current() hands out: a fallback while none is set, then the
// one given to SetCurrent or to a ScopedCurrentPreferenceStore, and what was there before once
// that is cleared, leaves scope or is destroyed. The current store is static state that these
// tests share, so each test ends with its own store no longer current.
TEST(CurrentPreferenceStore, WithoutOneSetThereIsAProcessLivedMemoryStore) {
    PreferenceStore& fallback = PreferenceStore::Current();
    EXPECT_EQ(&fallback, &PreferenceStore::Current());
    fallback.SetInt("CurrentPreferenceStoreTest", 1);
    EXPECT_EQ(PreferenceStore::Current().GetInt("CurrentPreferenceStoreTest", 0), 1);
    fallback.DeleteKey("CurrentPreferenceStoreTest");
}

TEST(CurrentPreferenceStore, SetCurrentNamesTheStoreAndNullGoesBack) {
    PreferenceStore& fallback = PreferenceStore::Current();
    MemoryPreferenceStore mine;
    PreferenceStore::SetCurrent(&mine);
    EXPECT_EQ(&PreferenceStore::Current(), &mine);
    PreferenceStore::SetCurrent(nullptr);
    EXPECT_EQ(&PreferenceStore::Current(), &fallback);
}

TEST(CurrentPreferenceStore, AScopeRestoresThePreviousStore) {
    MemoryPreferenceStore outer, inner;
    ScopedCurrentPreferenceStore useOuter(outer);
    {
        ScopedCurrentPreferenceStore useInner(inner);
        EXPECT_EQ(&PreferenceStore::Current(), &inner);
    }
    EXPECT_EQ(&PreferenceStore::Current(), &outer);
}

TEST(CurrentPreferenceStore, AStoreThatDiesStopsBeingCurrent) {
    PreferenceStore& fallback = PreferenceStore::Current();
    {
        MemoryPreferenceStore shortLived;
        // Nothing clears this by hand: the end of the block must do it, or Current() would refer
        // to a destroyed object.
        PreferenceStore::SetCurrent(&shortLived);
    }
    EXPECT_EQ(&PreferenceStore::Current(), &fallback);
}

}  // namespace
}  // namespace horde
