/*
 * Forwards each save operation to a shared key-value store.
 */
#include "Scripts/save/PlayerPrefsSaveProvider.h"

#include "Engine/Storage/KeyValueStore.h"

namespace game {

// A missing store answers false, so SaveGame::Load then starts from new-game defaults.
bool PlayerPrefsSaveProvider::HasKey(const std::string& key) const {
    return _store && _store->HasKey(key);
}

std::string PlayerPrefsSaveProvider::GetString(const std::string& key,
                                               const std::string& defaultValue) const {
    return _store ? _store->GetString(key, defaultValue) : defaultValue;
}

void PlayerPrefsSaveProvider::SetString(const std::string& key, const std::string& value) {
    if (_store) _store->SetString(key, value);
}

void PlayerPrefsSaveProvider::DeleteKey(const std::string& key) {
    if (_store) _store->DeleteKey(key);
}

// SaveGame calls this after SetString and DeleteKey, which by themselves don't ask the store to
// save.
void PlayerPrefsSaveProvider::Flush() {
    if (_store) _store->Save();
}

}  // namespace game
