#pragma once
// Where the save document is kept: a replaceable string store.
#include <string>

namespace game {

class ISaveProvider {
public:
    virtual ~ISaveProvider() = default;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    // Makes every write so far durable.
    virtual void Flush() = 0;
};

}  // namespace game
