#pragma once
// Small text tables for tests: every key, "ko:<key>" in Korean and "en:<key>" in English, changed as
// the test says.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "Scripts/texts/TextTable.h"
#include "Scripts/texts/TextTableLoader.h"

namespace test {

inline std::string TableJson(const std::function<void(nlohmann::ordered_json&)>& change = {}) {
    nlohmann::ordered_json j = {
        {"version", 1}, {"ko", nlohmann::ordered_json::object()}, {"en", nlohmann::ordered_json::object()}};
    for (int i = 0; i < game::kTextKeyCount; ++i) {
        const std::string name = game::TextKeyName(static_cast<game::TextKey>(i));
        j["ko"][name] = "ko:" + name;
        j["en"][name] = "en:" + name;
    }
    if (change) change(j);
    return j.dump();
}

inline std::shared_ptr<const game::TextTable> Table(
    const std::function<void(nlohmann::ordered_json&)>& change = {}) {
    auto table = std::make_shared<game::TextTable>();
    std::string error;
    game::TextTableLoader::Parse(TableJson(change), *table, error);
    return table;
}

}  // namespace test
