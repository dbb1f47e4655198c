/*
 * Exercises the theme loader and the music lookup built on it. Parse is given JSON text, a file
 * name to quote in errors and the theme to pick out, so the parsing tests need no file, while Load
 * takes a path. The last test loads real themes and passes their music names to ThemeMusic.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/game_sounds.h"
#include "scenes/level_layout.h"
#include "scenes/level_scene.h"
#include "scenes/level_theme.h"

using namespace scenes;

TEST(LevelTheme, ReadsATheme) {
    const LevelTheme theme = LevelThemeLoader::Parse(R"({"kelp": {
        "waterTop": [0.1, 0.5, 0.4], "waterBottom": [0, 0.1, 0.1], "fog": [0.05, 0.3, 0.25],
        "ambient": [0.3, 0.45, 0.4], "floor": [0.5, 0.55, 0.4], "mix": {"seaweed": 3, "rock": 1},
        "music": "kelp"}})",
                                                     "themes.json", "kelp");
    EXPECT_EQ(theme.name, "kelp");
    EXPECT_FLOAT_EQ(theme.waterTop.g, 0.5f);
    // Weights are indexed by kind, not by order in the JSON: rock is written second yet lands at
    // 0, and seaweed's 3 lands at 1.
    EXPECT_FLOAT_EQ(theme.mix[0], 1.0f);
    EXPECT_FLOAT_EQ(theme.mix[1], 3.0f);
    EXPECT_FLOAT_EQ(theme.mix[2], 0.0f);  // a kind left out of the mix is not used
    EXPECT_EQ(theme.music, "kelp");
    // No theme named: the default look, without reading the file.
    EXPECT_TRUE(LevelThemeLoader::Load("/nonexistent/themes.json", "").name.empty());
}

TEST(LevelTheme, BrokenThemesNameTheFileAndTheField) {
    // Five valid colours without the enclosing braces, so the rows that append to it fail only on
    // mix or music.
    const std::string whole = R"("waterTop": [0.1, 0.5, 0.4], "waterBottom": [0, 0.1, 0.1], "fog": [0, 0, 0],
        "ambient": [0.3, 0.4, 0.4], "floor": [0.5, 0.5, 0.4])";
    struct Case {
        std::string text;
        const char* field;
    };
    // In order: theme absent, two colour components, a component of 2, no mix, a mix whose weights
    // are all 0, no music.
    const Case cases[] = {
        {R"({"reef": {}})", "'kelp'"},
        {R"({"kelp": {"waterTop": [0.1, 0.5]}})", "'kelp.waterTop'"},
        {R"({"kelp": {"waterTop": [2, 0.5, 0.1]}})", "'kelp.waterTop'"},
        {"{\"kelp\": {" + whole + R"(, "music": "kelp"}})", "'kelp.mix'"},
        {"{\"kelp\": {" + whole + R"(, "mix": {"rock": 0}, "music": "kelp"}})", "'kelp.mix'"},
        {"{\"kelp\": {" + whole + R"(, "mix": {"rock": 1}}})", "'kelp.music'"},
    };
    for (const Case& c : cases) {
        try {
            LevelThemeLoader::Parse(c.text, "levels/themes.json", "kelp");
            // Reached only when Parse returns normally; the failure is non-fatal, so the remaining
            // rows still run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const LevelLayoutError& e) {
            const std::string m = e.what();
            EXPECT_NE(m.find("levels/themes.json"), std::string::npos) << m;
            EXPECT_NE(m.find(c.field), std::string::npos) << m;
        }
    }
    // Once a theme is named, an unreadable file is an error, unlike the empty name above.
    EXPECT_THROW(LevelThemeLoader::Load("/nonexistent/themes.json", "kelp"), LevelLayoutError);
}

TEST(LevelTheme, EachShippedThemeHasMusicOfItsOwn) {
    // The reef's own style with no variation; every shipped theme's variation sounds different.
    EXPECT_EQ(ThemeMusic(""), content::GameSounds::MusicStyle{});
    std::vector<content::GameSounds::MusicStyle> heard;
    for (const char* name : {"shallows", "kelp", "wreck", "twilight", "abyss"}) {
        SCOPED_TRACE(name);
        const LevelTheme theme = LevelThemeLoader::Load(LevelThemeLoader::DefaultPath(), name);
        const content::GameSounds::MusicStyle style = ThemeMusic(theme.music);
        // Counted before the style is added, or it would match itself.
        EXPECT_EQ(std::count(heard.begin(), heard.end(), style), 0);
        heard.push_back(style);
    }
}
