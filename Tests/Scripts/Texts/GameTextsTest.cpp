// The language the game speaks: where it comes from, the player's switch and its save, and a text one
// language lacks.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/UI/Text.h"
#include "Scripts/texts/GameTexts.h"
#include "Scripts/texts/LocalizedText.h"
#include "Tests/Scripts/Texts/TextTableFixture.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TestScene.h"

namespace {

using game::GameTexts;
using game::Language;
using game::TextKey;

// A scene with one label that shows the death popup's title, and the text manager over a test table.
struct Texts {
    // The label is made before the manager on purpose: it wakes with no language chosen and has to
    // catch up once the manager starts.
    explicit Texts(const test::TestWorld& world, Language device = Language::Korean,
                   std::optional<Language> forced = std::nullopt,
                   std::shared_ptr<const game::TextTable> table = test::Table())
        : scene(world.NewScene()) {
        eng::GameObject& labelObject = scene->CreateGameObject("Label");
        label = &labelObject.AddComponent<eng::Text>();
        labelObject.AddComponent<game::LocalizedText>(TextKey::DeathTitle);
        eng::GameObject& managerObject = scene->CreateGameObject("Texts");
        // Kept inactive until the table and both languages are set, so the manager starts with
        // them in place and not with its defaults.
        managerObject.SetActive(false);
        manager = &managerObject.AddComponent<GameTexts>();
        manager->table = std::move(table);
        manager->deviceLanguage = device;
        manager->forcedLanguage = forced;
        managerObject.SetActive(true);
    }

    // Owns both objects; label and manager point into it and are good only while it lives.
    std::unique_ptr<eng::Scene> scene;
    eng::Text* label = nullptr;
    GameTexts* manager = nullptr;
};

// Each row sets the sources against each other: a forced English wins over a saved "ko" on a
// Korean device. The unknown code "klingon" is no language, and an English device stays English.
TEST(GameTexts, TheRunsLanguageWinsThenThePlayersSavedChoiceThenTheDevices) {
    const struct {
        std::optional<Language> forced;
        const char* saved;  // null: no choice saved
        Language device;
        Language shown;
    } cases[] = {
        {std::nullopt, nullptr, Language::Korean, Language::Korean},
        {std::nullopt, nullptr, Language::English, Language::English},
        {std::nullopt, "ko", Language::English, Language::Korean},
        {std::nullopt, "en", Language::Korean, Language::English},
        {std::nullopt, "klingon", Language::English, Language::English},
        {Language::English, "ko", Language::Korean, Language::English},
        {Language::Korean, "en", Language::English, Language::Korean},
    };
    for (const auto& c : cases) {
        test::TestWorld world;
        // Has to be stored before Texts is built, since the manager picks its language while it
        // starts.
        if (c.saved) world.store->SetString(GameTexts::KEY_LANGUAGE, c.saved);
        Texts t(world, c.device, c.forced);
        const std::string expected = c.shown == Language::Korean ? "ko:death.title" : "en:death.title";
        EXPECT_EQ(t.manager->language(), c.shown) << (c.saved ? c.saved : "nothing saved");
        EXPECT_EQ(t.label->text, expected) << "the label that woke first follows the manager";
    }
}

TEST(GameTexts, TheSwitchRelabelsAtOnceAndTheSavedChoiceWinsOverTheDeviceNextTime) {
    test::TestWorld world;
    {
        // The inner block ends this manager and its scene before the next one is built over the
        // same store, as a restart of the game would.
        Texts t(world, Language::Korean);
        int changes = 0;
        GameTexts::OnLanguageChanged.Add([&](Language) { ++changes; });
        // Taken after the start, so only saves caused by the switch can raise the count.
        const int saves = world.store->saveCount();
        t.manager->ToggleLanguage();
        EXPECT_EQ(t.label->text, "en:death.title");
        EXPECT_EQ(GameTexts::Get(TextKey::DeathRevive), "en:death.revive");
        EXPECT_EQ(changes, 1);
        EXPECT_EQ(world.store->GetString(GameTexts::KEY_LANGUAGE), "en");
        EXPECT_GT(world.store->saveCount(), saves) << "the choice is flushed at once";
        t.manager->SetLanguage(Language::English);
        EXPECT_EQ(changes, 1) << "choosing the shown language again changes nothing";
    }
    // The device still asks for Korean, so English can only come from the saved "en".
    Texts next(world, Language::Korean);
    EXPECT_EQ(next.manager->language(), Language::English);
    EXPECT_EQ(next.label->text, "en:death.title");
    // Switching back overwrites the saved code with "ko"; it does not clear the choice.
    next.manager->ToggleLanguage();
    EXPECT_EQ(next.label->text, "ko:death.title");
    EXPECT_EQ(world.store->GetString(GameTexts::KEY_LANGUAGE), "ko");
}

TEST(GameTexts, AnEnglishTextTheTableLacksIsTheKoreanOneLoggedOnce) {
    test::TestWorld world;
    test::LogCapture log;
    // The table still loads, because the loader accepts a missing English text. The label and the
    // Get call below both ask for it, yet one warning is logged.
    Texts t(world, Language::English, std::nullopt,
            test::Table([](auto& j) { j["en"].erase("death.title"); }));
    EXPECT_EQ(t.label->text, "ko:death.title");
    EXPECT_EQ(GameTexts::Get(TextKey::DeathTitle), "ko:death.title");
    // The fallback works key by key: a text the English table has is still shown in English.
    EXPECT_EQ(GameTexts::Get(TextKey::DeathRevive), "en:death.revive");
    EXPECT_EQ(log.Count("death.title"), 1) << "once, however often it is shown";
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
}

TEST(GameTexts, PlaceholdersTakeTheArgumentsInOrder) {
    test::TestWorld world;
    // With the arguments a and b, {1} gives b both times and {0} gives a. {2} has no argument and
    // stays as written, and so does the lone brace at the end.
    Texts t(world, Language::English, std::nullopt,
            test::Table([](auto& j) { j["en"]["companion.description"] = "{1} {0}, {1} {2}{"; }));
    EXPECT_EQ(GameTexts::Format(TextKey::CompanionDescription, {"a", "b"}), "b a, b {2}{");
}

}  // namespace
