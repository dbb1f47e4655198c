// The season as shipped: every mechanic comes in alone, on a level that says so with a hint card,
// before levels combine it with others; no two levels are alike; every level names a theme that
// loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "config/game_config.h"
#include "scenes/game_build.h"
#include "scenes/level_layout.h"
#include "scenes/level_mechanics.h"
#include "scenes/level_scene.h"
#include "scenes/level_theme.h"
#include "tools/level_report/layout_similarity.h"

namespace {

std::vector<scenes::LevelLayout> Season() {
    std::vector<scenes::LevelLayout> levels;
    for (int level = 1; level <= scenes::kLevelCount; ++level)
        levels.push_back(scenes::LevelLayoutLoader::Load(scenes::LevelLayoutLoader::PathForLevel(level)));
    return levels;
}

TEST(LevelSeason, EachMechanicComesInAloneWithItsHint) {
    const auto tuning = scenes::SharedConfig();
    std::vector<std::string> known;
    for (int level = 1; level <= scenes::kLevelCount; ++level) {
        const scenes::LevelLayout layout =
            scenes::LevelLayoutLoader::Load(scenes::LevelLayoutLoader::PathForLevel(level));
        const int slots = static_cast<int>(tuning->PlatformLengths.at(static_cast<size_t>(level)) /
                                           tuning->SinglePlatformLength);
        std::vector<std::string> fresh;
        for (const std::string& m :
             scenes::MechanicsOf(layout, *scenes::ShapedTrack(tuning, layout.track), slots))
            if (std::find(known.begin(), known.end(), m) == known.end()) fresh.push_back(m);
        ASSERT_LE(fresh.size(), 1u) << "level " << level << " brings in " << fresh.size()
                                    << " mechanics at once";
        EXPECT_EQ(fresh.empty() ? std::string() : fresh[0], layout.introduces) << "level " << level;
        // The first level's lesson is the drag hint; every later one has its card.
        if (!layout.introduces.empty() && level > 1) {
            EXPECT_FALSE(layout.hint.empty()) << "level " << level;
        }
        known.insert(known.end(), fresh.begin(), fresh.end());
    }
    // The mechanics that play in the season, each of them brought in by a level.
    for (const char* m : {"eat", "bigger", "gaps", "upgrade", "degrade", "pairs", "speedUp", "walls",
                          "sizedUp", "freezScreen", "invertControls"})
        EXPECT_NE(std::find(known.begin(), known.end(), m), known.end()) << m << " is never brought in";
}

TEST(LevelSeason, NoTwoLevelsAlike) {
    const std::vector<scenes::LevelLayout> levels = Season();
    const auto alike = level_report::MostAlikeOf(levels);
    for (size_t i = 0; i < levels.size(); ++i)
        EXPECT_LT(alike[i].similarity, 0.5f)
            << "level " << i + 1 << " is much like level " << alike[i].other + 1;
}

TEST(LevelSeason, ThemesComeInGroupsAndLoad) {
    const std::vector<scenes::LevelLayout> levels = Season();
    std::vector<std::string> groups;
    for (const scenes::LevelLayout& layout : levels) {
        ASSERT_FALSE(layout.theme.empty()) << layout.name;
        const scenes::LevelTheme theme =
            scenes::LevelThemeLoader::Load(scenes::LevelThemeLoader::DefaultPath(), layout.theme);
        EXPECT_FALSE(theme.music.empty()) << layout.theme;
        if (groups.empty() || groups.back() != layout.theme) groups.push_back(layout.theme);
    }
    // Each theme is one run of levels, never scattered.
    std::vector<std::string> sorted = groups;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());
}

}  // namespace
