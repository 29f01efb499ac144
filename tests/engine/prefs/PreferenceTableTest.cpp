// The in-memory table behind both stores: its index against a plain std::map, and change tracking.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

#include "engine/prefs/PreferenceTable.h"

namespace horde {
namespace {

// With only 700 keys for 20000 steps, keys are added, overwritten, deleted and added again many
// times, which exercises the index. The fixed seed makes a failure repeatable.
TEST(PreferenceTable, AgreesWithAMapThroughManyRandomWritesAndDeletes) {
    for (bool tracking : {false, true}) {
        PreferenceTable table(tracking);
        std::map<std::string, std::int32_t> reference;
        std::mt19937 random(1234);
        for (int step = 0; step < 20000; ++step) {
            const std::string key = fmt::format("k{}", random() % 700);
            const auto value = static_cast<std::int32_t>(random() % 1000);
            // About a third of the steps delete, often a key that is not there, which must do
            // nothing.
            if (random() % 3 == 0) {
                table.Delete(key);
                reference.erase(key);
            } else {
                table.SetInt(key, value);
                reference[key] = value;
            }
            // Without tracking the second draw is skipped, so the two passes see different
            // sequences of keys.
            if (tracking && random() % 50 == 0) {
                table.ClearChanges();  // as a commit does: deleted entries leave the index
            }
        }
        table.ClearChanges();
        EXPECT_EQ(table.Size(), reference.size());
        for (int k = 0; k < 700; ++k) {
            const std::string key = fmt::format("k{}", k);
            const auto it = reference.find(key);
            if (it == reference.end()) {
                EXPECT_EQ(table.Find(key), nullptr) << key;
            } else {
                // Written values run from 0 to 999, so a -1 can only mean that the key was not
                // found.
                EXPECT_EQ(table.GetInt(key, -1), it->second) << key;
            }
        }
    }
}

// "a" is set twice and "b" is set and then deleted, yet each counts once, in the order of first
// change and with its final state. Clearing drops the deleted "b", which leaves a size of 2.
TEST(PreferenceTable, ListsEachChangedKeyOnceUntilCleared) {
    PreferenceTable table(true);
    table.SetInt("a", 1);
    table.SetInt("a", 2);
    table.SetFloat("b", 1.0f);
    table.Delete("b");
    table.SetString("c", "x");
    EXPECT_EQ(table.ChangeCount(), 3u);
    std::string seen;
    table.ForEachChange([&](std::string_view key, const PreferenceTable::Entry& entry) {
        seen += std::string(key) + (entry.present ? "+" : "-");
        return true;
    });
    EXPECT_EQ(seen, "a+b-c+");
    table.ClearChanges();
    EXPECT_FALSE(table.HasChanges());
    EXPECT_EQ(table.Size(), 2u);
}

TEST(PreferenceTable, LoadingIsNoChange) {
    PreferenceTable table(true);
    PreferenceTable::Entry entry;
    entry.type = PreferenceType::String;
    entry.stringValue = "Ada";
    table.Load("currentPlayerName", entry);
    EXPECT_FALSE(table.HasChanges());
    EXPECT_EQ(table.GetString("currentPlayerName", ""), "Ada");
    table.SetString("currentPlayerName", "Ada");
    EXPECT_FALSE(table.HasChanges()) << "the same value again is no change";
}

// 0.0f == -0.0f is true, so an ordinary comparison would take the second write for no change and
// lose the sign.
TEST(PreferenceTable, FloatsCompareBitForBit) {
    PreferenceTable table(true);
    table.SetFloat("v", 0.0f);
    table.ClearChanges();
    table.SetFloat("v", -0.0f);
    EXPECT_TRUE(table.HasChanges());
}

}  // namespace
}  // namespace horde
