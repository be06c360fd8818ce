/*
 * Checks how the program's command line becomes options or an error text. A small helper builds an
 * argument vector the way main would receive it, and the tests feed it three kinds of input:
 * nothing at all, valid flags in both value forms, and a table of refused inputs. The tests share
 * no state, so their order is free.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "App/AppOptions.h"

namespace {

// Takes args by value so that the strings behind the argv pointers live until Parse returns. The
// program name fills argv[0], so Parse({}) passes a count of 1, not 0.
game::AppOptions::ParseResult Parse(std::vector<std::string> args) {
    std::vector<const char*> argv{"wintercamp"};
    for (const std::string& a : args)
        argv.push_back(a.c_str());
    return game::AppOptions::Parse(static_cast<int>(argv.size()), argv.data());
}

TEST(AppOptions, NoArgumentsOpensTheWindowWithTheDefaultSave) {
    const auto r = Parse({});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_FALSE(r.options.headless);
    EXPECT_FALSE(r.options.autoplay);
    EXPECT_FALSE(r.options.reset);
    EXPECT_EQ(r.options.seconds, 0.0f);
    EXPECT_EQ(r.options.frames, 0);
    EXPECT_TRUE(r.options.savePath.empty());
    EXPECT_TRUE(r.options.screenshot.empty());
    EXPECT_FALSE(r.options.language.has_value());
}

TEST(AppOptions, ReadsEveryFlagInBothValueForms) {
    const auto r = Parse({"--seconds", "900", "--autoplay", "--save=/tmp/a b.db", "--reset", "--screenshot",
                          "shot.png", "--frames=12", "--render-scale", "0.5"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(Parse({"--headless"}).options.headless);
    EXPECT_FLOAT_EQ(r.options.seconds, 900.0f);
    EXPECT_TRUE(r.options.autoplay);
    EXPECT_EQ(r.options.savePath, "/tmp/a b.db");
    EXPECT_TRUE(r.options.reset);
    EXPECT_EQ(r.options.screenshot, "shot.png");
    EXPECT_EQ(r.options.frames, 12);
    EXPECT_FLOAT_EQ(r.options.renderScale, 0.5f);
    // The first result asked for 0.5, so the default scale of 1 has to be read from a separate
    // parse.
    EXPECT_FLOAT_EQ(Parse({}).options.renderScale, 1.0f);

    EXPECT_TRUE(Parse({"--help"}).options.help);
    EXPECT_EQ(Parse({"--language", "en"}).options.language, game::Language::English);
    EXPECT_EQ(Parse({"--language=ko"}).options.language, game::Language::Korean);
    EXPECT_NE(std::string(game::AppOptions::Help()).find("--language ko|en"), std::string::npos);
    EXPECT_FLOAT_EQ(Parse({"--seconds=0.5"}).options.seconds, 0.5f);
}

TEST(AppOptions, BadArgumentsAreRefusedWithAMessageNamingThem) {
    // Each row pairs a command line with text its error has to contain. Quoted forms such as "'0'"
    // tie the match to the echoed value. A screenshot is refused both without a frame count and
    // together with --headless, and the text names the other flag.
    const struct {
        std::vector<std::string> args;
        std::string mentions;
    } cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"headless"}, "headless"},
        {{"--seconds"}, "--seconds needs a value"},
        {{"--seconds", "abc"}, "abc"},
        {{"--seconds", "-5"}, "-5"},
        {{"--seconds", "0"}, "'0'"},
        {{"--seconds", "nan"}, "nan"},
        {{"--seconds", "10s"}, "10s"},
        {{"--frames", "2.5"}, "2.5"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "99999999999"}, "99999999999"},
        {{"--save"}, "--save needs a value"},
        {{"--save="}, "--save"},
        {{"--screenshot", "a.png"}, "--frames"},
        {{"--headless=yes"}, "takes no value"},
        {{"--render-scale", "0.1"}, "0.25 to 1"},
        {{"--render-scale=2"}, "'2'"},
        {{"--render-scale"}, "--render-scale needs a value"},
        {{"--screenshot", "a.png", "--headless", "--frames", "3"}, "--headless"},
        {{"--language", "fr"}, "expected ko or en, got 'fr'"},
        {{"--language", "EN"}, "'EN'"},
        {{"--language"}, "--language needs a value"},
    };
    // A row fails if the parse succeeds or if the message lacks the expected text. The first
    // argument labels the failing row.
    for (const auto& c : cases) {
        const auto r = Parse(c.args);
        EXPECT_FALSE(r.ok()) << c.args[0];
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
    }
    EXPECT_NE(std::string(game::AppOptions::Usage()).find("usage: wintercamp"), std::string::npos);
}

}  // namespace
