// texts.json: any text is either a whole table or one message, never a crash; every text of an accepted
// table fills in its placeholders.
#include <string>

#include "Scripts/texts/GameTexts.h"
#include "Scripts/texts/TextTable.h"
#include "Scripts/texts/TextTableLoader.h"
#include "Tests/Fuzz/Targets/FuzzTargets.h"

namespace fuzz {

int TextTable(const uint8_t* data, size_t size) {
    game::TextTable table;
    std::string error;
    const bool ok = game::TextTableLoader::Parse(Text(data, size), table, error);
    Check(ok == error.empty(), "a refused texts.json gives one message, an accepted one none");
    if (!ok) return 0;
    for (int i = 0; i < game::kTextKeyCount; ++i) {
        const auto key = static_cast<game::TextKey>(i);
        Check(table.Find(game::Language::Korean, key) != nullptr, "an accepted table has every Korean text");
        for (const game::Language language : {game::Language::Korean, game::Language::English})
            game::GameTexts::Fill(table.Get(language, key), {"1", "two"});
    }
    return 0;
}

}  // namespace fuzz
