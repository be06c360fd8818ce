#pragma once
// The save document's default home: the scene's key-value store. Without a store every read finds
// nothing and every write is dropped.
#include <memory>

#include "Scripts/save/ISaveProvider.h"

namespace eng {
class KeyValueStore;
}

namespace game {

class PlayerPrefsSaveProvider final : public ISaveProvider {
public:
    PlayerPrefsSaveProvider() = default;
    explicit PlayerPrefsSaveProvider(std::shared_ptr<eng::KeyValueStore> store) : _store(std::move(store)) {}

    bool HasKey(const std::string& key) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    void Flush() override;

private:
    std::shared_ptr<eng::KeyValueStore> _store;
};

}  // namespace game
