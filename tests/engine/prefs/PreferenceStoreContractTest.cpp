// What every PreferenceStore promises, checked on both stores: the in-memory one and the SQLite one.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/prefs/TempDirectory.h"

namespace horde {
namespace {

// Runs one set of typed tests against two kinds of store, so both must give the same answers for
// defaults, types, deletion and awkward text. A maker supplies Make, which builds the store in
// SetUp, and Reopen, which takes the store over and gives back one with the same data. Most tests
// write first and then pass their checks to BothWays, which runs them before and after a Reopen,
// so a value has to survive in storage and not just in the live object.
struct MemoryStoreMaker {
    std::unique_ptr<PreferenceStore> Make() { return std::make_unique<MemoryPreferenceStore>(); }
    /// The same data as a new process would see it (memory: the same object).
    std::unique_ptr<PreferenceStore> Reopen(std::unique_ptr<PreferenceStore> store) { return store; }
};

struct SqliteStoreMaker {
    test::TempDirectory directory;
    std::unique_ptr<PreferenceStore> Make() {
        // The path is the same on each call, so a second Make finds the data that the first store
        // saved.
        auto result = SqlitePreferenceStore::Open(directory / "prefs.sqlite");
        // An ASSERT cannot be used in a function that returns a value, so a failed open is
        // reported here and the fixture's own check on the null pointer ends the test.
        EXPECT_TRUE(result.store) << result.error;
        return std::move(result.store);
    }
    std::unique_ptr<PreferenceStore> Reopen(std::unique_ptr<PreferenceStore> store) {
        // Save, then destroy, then open: the old store is gone before the new one reads the file,
        // so nothing can be answered from the old object's memory.
        store->Save();
        store.reset();
        return Make();
    }
};

template <typename Maker>
class PreferenceStoreContract : public ::testing::Test {
protected:
    void SetUp() override {
        store = maker.Make();
        ASSERT_TRUE(store);
    }
    /// Every check runs on the live store and again after a reopen.
    template <typename Check>
    void BothWays(Check check) {
        // The check runs twice on the same data, so it should only read; a write in the first run
        // would change what the second one sees.
        check(*store);
        store = maker.Reopen(std::move(store));
        ASSERT_TRUE(store);
        check(*store);
    }

    // Declared before the store so that it is destroyed after it: the SQLite maker's directory
    // object outlives the store whose file lies in it.
    Maker maker;
    std::unique_ptr<PreferenceStore> store;
};

using Makers = ::testing::Types<MemoryStoreMaker, SqliteStoreMaker>;
class MakerNames {
public:
    template <typename T>
    static std::string GetName(int) {
        return std::is_same_v<T, MemoryStoreMaker> ? "Memory" : "Sqlite";
    }
};
TYPED_TEST_SUITE(PreferenceStoreContract, Makers, MakerNames);

TYPED_TEST(PreferenceStoreContract, MissingKeysReadTheDefaultEachReadNames) {
    PreferenceStore& s = *this->store;
    EXPECT_EQ(s.GetInt("nothing", 0), 0);
    // The same key is read with another default each time. Had the first read stored its 0, this
    // one would give 0 instead of 20.
    EXPECT_EQ(s.GetInt("nothing", 20), 20);
    EXPECT_EQ(s.GetInt("nothing", -7), -7);
    EXPECT_EQ(s.GetFloat("nothing", 1.0f), 1.0f);
    EXPECT_EQ(s.GetString("nothing", "no name"), "no name");
    EXPECT_EQ(s.GetString("nothing", ""), "");
    EXPECT_FALSE(s.HasKey("nothing"));
}

TYPED_TEST(PreferenceStoreContract, ValuesRoundTrip) {
    this->store->SetInt("int", 42);
    this->store->SetInt("min", std::numeric_limits<std::int32_t>::min());
    this->store->SetInt("max", std::numeric_limits<std::int32_t>::max());
    this->store->SetFloat("float", 0.3f);
    this->store->SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    this->store->SetFloat("negativeZero", -0.0f);
    this->store->SetFloat("infinity", std::numeric_limits<float>::infinity());
    this->store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    this->store->SetString("string", "Ada");
    this->store->SetString("empty", "");
    this->BothWays([](PreferenceStore& s) {
        EXPECT_EQ(s.GetInt("int", 0), 42);
        EXPECT_EQ(s.GetInt("min", 0), std::numeric_limits<std::int32_t>::min());
        EXPECT_EQ(s.GetInt("max", 0), std::numeric_limits<std::int32_t>::max());
        EXPECT_EQ(s.GetFloat("float", 0.0f), 0.3f);
        EXPECT_EQ(s.GetFloat("tiny", 0.0f), std::numeric_limits<float>::denorm_min());
        // -0.0f == 0.0f is true, so a plain comparison would miss a lost sign. The default is
        // positive, so a missing key fails too.
        EXPECT_TRUE(std::signbit(s.GetFloat("negativeZero", 1.0f)));
        EXPECT_EQ(s.GetFloat("infinity", 0.0f), std::numeric_limits<float>::infinity());
        // NaN is unequal to itself, so EXPECT_EQ could never pass here.
        EXPECT_TRUE(std::isnan(s.GetFloat("nan", 0.0f)));
        EXPECT_EQ(s.GetString("string", ""), "Ada");
        EXPECT_TRUE(s.HasKey("empty"));
        // The default is not empty, which tells a stored empty string from a missing key.
        EXPECT_EQ(s.GetString("empty", "default"), "");
    });
}

TYPED_TEST(PreferenceStoreContract, AKeyStoredUnderAnotherTypeReadsAsTheDefault) {
    this->store->SetInt("anInt", 3);
    this->store->SetFloat("aFloat", 2.5f);
    // 3.0 converts to an int without loss, so this catches a store that goes by the value rather
    // than by the type it was written with.
    this->store->SetFloat("aWholeFloat", 3.0f);
    this->store->SetString("aString", "7");
    this->BothWays([](PreferenceStore& s) {
        EXPECT_EQ(s.GetFloat("anInt", -1.0f), -1.0f);
        EXPECT_EQ(s.GetString("anInt", "d"), "d");
        EXPECT_EQ(s.GetInt("aFloat", -1), -1);
        EXPECT_EQ(s.GetInt("aWholeFloat", -1), -1) << "a float is never read as an int, not even 3.0";
        EXPECT_EQ(s.GetString("aFloat", "d"), "d");
        EXPECT_EQ(s.GetInt("aString", -1), -1) << "a string is never parsed";
        EXPECT_EQ(s.GetFloat("aString", -1.0f), -1.0f);
        EXPECT_TRUE(s.HasKey("anInt"));
        EXPECT_TRUE(s.HasKey("aFloat"));
        EXPECT_TRUE(s.HasKey("aString"));
    });
}

TYPED_TEST(PreferenceStoreContract, AWriteOfAnotherTypeReplacesValueAndType) {
    this->store->SetInt("morph", 5);
    this->store->SetString("morph", "five");
    // Checked before the next write, while the string is in place: the 5 from SetInt must not
    // linger beside it under the same key.
    EXPECT_EQ(this->store->GetInt("morph", -1), -1);
    this->store->SetFloat("morph", 5.5f);
    this->BothWays([](PreferenceStore& s) {
        EXPECT_EQ(s.GetFloat("morph", 0.0f), 5.5f);
        EXPECT_EQ(s.GetString("morph", "d"), "d");
        EXPECT_EQ(s.GetInt("morph", -1), -1);
    });
}

TYPED_TEST(PreferenceStoreContract, DeleteKeyRemovesAnyType) {
    this->store->SetInt("a", 1);
    this->store->SetFloat("b", 1.0f);
    this->store->SetString("c", "1");
    // Reopened first so that the deletes meet keys loaded from storage, not ones written moments
    // ago by the same object.
    this->store = this->maker.Reopen(std::move(this->store));
    this->store->DeleteKey("a");
    this->store->DeleteKey("b");
    this->store->DeleteKey("c");
    // Deleting a key that was never stored must do no harm.
    this->store->DeleteKey("never there");
    this->BothWays([](PreferenceStore& s) {
        EXPECT_FALSE(s.HasKey("a"));
        EXPECT_FALSE(s.HasKey("b"));
        EXPECT_FALSE(s.HasKey("c"));
        EXPECT_EQ(s.GetInt("a", 9), 9);
    });
}

TYPED_TEST(PreferenceStoreContract, DeleteThenWriteAgainKeepsTheNewValue) {
    this->store->SetInt("k", 1);
    this->store = this->maker.Reopen(std::move(this->store));
    // The delete and the write hit a key that is already stored, and their order must hold through
    // the reopen: a read of 0 would mean the delete won, a read of 1 that neither took effect.
    this->store->DeleteKey("k");
    this->store->SetInt("k", 2);
    this->BothWays([](PreferenceStore& s) { EXPECT_EQ(s.GetInt("k", 0), 2); });
}

TYPED_TEST(PreferenceStoreContract, KeysAndValuesWithSqlMetacharactersRoundTrip) {
    const std::string keys[] = {
        "it's",
        "\"quoted\"",
        "'; DROP TABLE prefs; --",
        "Robert'); DELETE FROM prefs WHERE ('1'='1",
        "%_*?[]\\",
        "",
        " leading and trailing ",
        "tab\there\nnewline",
        "naïve ☃ 名前",
        std::string("nul\0inside", 10),
        std::string("\xff\xfe not utf-8", 13),
    };
    int i = 0;
    for (const std::string& key : keys) {
        // Each value holds its key and its index, so the first is "it's|value '0'; --". Two keys
        // that were mixed up or merged would show as a wrong value, and the values carry quotes
        // and comment marks of their own.
        this->store->SetString(key, key + "|value '" + std::to_string(i) + "'; --");
        ++i;
    }
    // A plain key stored beside the others, to show that none of their text ran as SQL and removed
    // it.
    this->store->SetInt("prefs", 5);
    this->BothWays([&](PreferenceStore& s) {
        int j = 0;
        for (const std::string& key : keys) {
            EXPECT_EQ(s.GetString(key, "missing"), key + "|value '" + std::to_string(j) + "'; --") << key;
            ++j;
        }
        EXPECT_EQ(s.GetInt("prefs", 0), 5);
        // "nul" itself was never stored, so it could exist only if the key with the embedded NUL
        // had been shortened to its first three characters.
        EXPECT_FALSE(s.HasKey("nul")) << "the key is not cut at the NUL";
    });
}

TYPED_TEST(PreferenceStoreContract, LongStringsRoundTrip) {
    std::string big(200000, 'x');
    // A quote deep inside the long text, so that length and quoting are tested together.
    big[12345] = '\'';
    this->store->SetString("big", big);
    this->BothWays([&](PreferenceStore& s) { EXPECT_EQ(s.GetString("big", ""), big); });
}

TYPED_TEST(PreferenceStoreContract, WritesAreVisibleAtOnce) {
    this->store->SetInt("Coins", 500);
    // Read back with no Save or Reopen in between; the second write must likewise replace 500 at
    // once.
    EXPECT_EQ(this->store->GetInt("Coins", 0), 500);
    this->store->SetInt("Coins", 1000);
    EXPECT_EQ(this->store->GetInt("Coins", 0), 1000);
}

}  // namespace
}  // namespace horde
