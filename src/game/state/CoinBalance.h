#pragma once

#include <cstdint>

#include "engine/prefs/PreferenceStore.h"

namespace horde {

/// The coin balance under "Coins": a 32-bit integer that several systems read, change and write back
/// (a win, a coins pickup, a purchase, the daily reward, the menu's Q key). Change it only through
/// these, which saturate at the 32-bit limits instead of wrapping: holding Q long enough would
/// otherwise carry the balance past 2147483647 to a negative number.
class CoinBalance {
public:
    /// The balance (0 when never written).
    static std::int32_t Read(const PreferenceStore& store);
    /// Reads, adds `amount` (may be negative), writes back; the result is clamped to
    /// [INT32_MIN, INT32_MAX]. Returns the new balance.
    static std::int32_t Add(PreferenceStore& store, std::int32_t amount);
    /// Reads, subtracts `amount`, writes back, clamped as Add. Returns the new balance.
    static std::int32_t Subtract(PreferenceStore& store, std::int32_t amount);
    /// The purchase rule: subtracts `price` only when the balance is at least `price`.
    /// True when it did.
    static bool TrySpend(PreferenceStore& store, std::int32_t price);

    // The same on the store of the process.
    static std::int32_t Read() { return Read(PreferenceStore::Current()); }
    static std::int32_t Add(std::int32_t amount) { return Add(PreferenceStore::Current(), amount); }
    static std::int32_t Subtract(std::int32_t amount) { return Subtract(PreferenceStore::Current(), amount); }
    static bool TrySpend(std::int32_t price) { return TrySpend(PreferenceStore::Current(), price); }

    /// `balance + amount` clamped to the 32-bit range.
    static constexpr std::int32_t SaturatingSum(std::int32_t balance, std::int64_t amount) {
        constexpr std::int64_t lowest = INT32_MIN;
        constexpr std::int64_t highest = INT32_MAX;
        // Beyond +-2^33 every amount saturates anyway; bounding it keeps the sum inside 64 bits.
        constexpr std::int64_t reach = std::int64_t{1} << 33;
        const std::int64_t bounded = amount < -reach ? -reach : (amount > reach ? reach : amount);
        const std::int64_t sum = static_cast<std::int64_t>(balance) + bounded;
        return static_cast<std::int32_t>(sum < lowest ? lowest : (sum > highest ? highest : sum));
    }
};

}  // namespace horde
