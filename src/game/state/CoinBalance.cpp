/*
 * Each change to the coins is a read, a saturating sum and a write to the given store, with no
 * balance cached between calls.
 */
#include "game/state/CoinBalance.h"

#include "game/state/SavedKeys.h"

namespace horde {

std::int32_t CoinBalance::Read(const PreferenceStore& store) {
    return SavedKeys::coins.Read(store);
}

std::int32_t CoinBalance::Add(PreferenceStore& store, std::int32_t amount) {
    const std::int32_t balance = SaturatingSum(Read(store), amount);
    SavedKeys::coins.Write(store, balance);
    return balance;
}

std::int32_t CoinBalance::Subtract(PreferenceStore& store, std::int32_t amount) {
    // Widened before negating, because the negative of INT32_MIN does not fit in 32 bits; here it
    // becomes 2147483648.
    const std::int32_t balance = SaturatingSum(Read(store), -static_cast<std::int64_t>(amount));
    SavedKeys::coins.Write(store, balance);
    return balance;
}

bool CoinBalance::TrySpend(PreferenceStore& store, std::int32_t price) {
    if (Read(store) < price) {
        return false;
    }
    Subtract(store, price);
    return true;
}

}  // namespace horde
