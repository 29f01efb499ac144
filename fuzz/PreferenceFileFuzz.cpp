// Preference files: whatever bytes lie where the store lives, opening it gives a store that reads and
// saves (a damaged file is salvaged and moved aside) and never crashes; reading it without writing
// does not either.

#include <string>

#include "FuzzSupport.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/SqlitePreferenceStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace horde;
    FuzzSupport::Prepare();
    const std::filesystem::path directory = FuzzSupport::Scratch() / "prefs";
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
    const std::filesystem::path file = directory / "prefs.sqlite";
    FuzzSupport::Write(file, FuzzSupport::Text(data, size));

    MemoryPreferenceStore copy;
    std::string error;
    SqlitePreferenceStore::ReadSaved(file, copy, error);
    auto opened = SqlitePreferenceStore::Open(file);
    if (opened.store) {
        opened.store->SetInt("Coins", opened.store->GetInt("Coins", 0) + 1);
        opened.store->SetString("currentPlayerName", opened.store->GetString("currentPlayerName", "Player"));
        opened.store->Save();
    }
    return 0;
}
