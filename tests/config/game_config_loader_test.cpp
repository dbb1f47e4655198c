#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "config/asset_path.h"
#include "config/game_config_loader.h"

namespace {

std::string ShippedText() {
    std::ifstream in(AssetPath("game_config.json"));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shipped file with the value of one top-level field replaced (the value ends at the end of
// its line; a trailing comma is kept). With an empty replacement the field's line is removed.
std::string WithField(const std::string& key, const std::string& value, std::string text = ShippedText()) {
    size_t at = text.find("\"" + key + "\":");
    EXPECT_NE(at, std::string::npos) << key;
    size_t lineEnd = text.find('\n', at);
    bool comma = text[lineEnd - 1] == ',';
    if (value.empty()) return text.erase(at, lineEnd + 1 - at);
    size_t valueStart = at + key.size() + 3;
    return text.replace(valueStart, lineEnd - valueStart, " " + value + (comma ? "," : ""));
}

std::string ErrorOf(const std::string& text) {
    try {
        GameConfigLoader::Parse(text, "tuning.json");
    } catch (const GameConfigError& e) {
        return e.what();
    }
    return "(no error)";
}

}  // namespace

// Each kind of field reads back as written; the values are this test's own, so a retune of the
// shipped file leaves it alone.
TEST(GameConfigLoader, ReadsEveryKindOfField) {
    std::string text = WithField("NpcToSpawn", "2");
    text = WithField("NpcHurdleLayerMask", "8192", text);
    text = WithField("PlayerRightBounds", "{ \"MinValue\": -2.6, \"MaxValue\": 2.6 }", text);
    text = WithField("PlayerColor", "{ \"r\": 0.25, \"g\": 0.5, \"b\": 0.75, \"a\": 1 }", text);
    text = WithField("PlatformLengths", "[100, 125, 150, 175, 200, 225, 250, 275, 300, 325, 350]", text);
    text = WithField("InputDragSpeed", "0.625", text);
    auto c = GameConfigLoader::Parse(text, "tuning.json");
    EXPECT_EQ(c->NpcToSpawn, 2);
    EXPECT_EQ(c->NpcHurdleLayerMask, 8192u);
    EXPECT_EQ(c->PlayerRightBounds, (ValueRange{-2.6f, 2.6f}));
    EXPECT_EQ(c->PlayerColor, (engine::Rgba{0.25f, 0.5f, 0.75f, 1.0f}));
    ASSERT_EQ(c->PlatformLengths.size(), 11u);
    EXPECT_EQ(c->PlatformLengths[3], 175.0f);
    EXPECT_EQ(c->InputDragSpeed, 0.625f);
}

// The shipped tuning keeps the track playable: every level from about 25 s to about 60 s long at
// 14 units a second, the last one the longest, gaps too long to drift across but short enough that
// the path never doubles back, and every connector position reachable within the sideways bounds.
TEST(GameConfigLoader, ShippedTuningMakesAPlayableTrack) {
    auto c = GameConfigLoader::LoadDefault();
    for (size_t i = 1; i < c->PlatformLengths.size(); ++i) {
        EXPECT_GE(c->PlatformLengths[i], 25.0f * 14.0f) << "level " << i;
        EXPECT_LE(c->PlatformLengths[i], 60.0f * 14.0f) << "level " << i;
        EXPECT_LE(c->PlatformLengths[i], c->PlatformLengths.back()) << "level " << i;
    }
    const float L = c->SinglePlatformLength;
    EXPECT_LT(c->MinMidPlatformsToSpawn, c->MaxMidPlatformsToSpawn);
    EXPECT_GE(c->MinMidPlatformsToSpawn, 1);  // no lone start platforms, so runs end in a gap
    // Empty space of at least a third of a second at full speed: the fish drops below the fall
    // line (0.1 under the deck, about 0.15 s of free fall) before it could reach the far side.
    EXPECT_GE(c->GapInPlatformRange.MinValue - L, c->PlayerDistancePerSecond / 3.0f);
    EXPECT_LE(c->GapInPlatformRange.MinValue, c->GapInPlatformRange.MaxValue);
    EXPECT_LT(c->GapInPlatformRange.MaxValue, 3 * L);
    EXPECT_LE(c->PlayerRightBounds.MinValue, c->ConnectorXRange.MinValue);
    EXPECT_GE(c->PlayerRightBounds.MaxValue, c->ConnectorXRange.MaxValue);
    EXPECT_GE(-c->ConnectorXRange.MaxValue, c->PlayerRightBounds.MinValue);  // the left one of a pair
}

TEST(GameConfigLoader, BadFieldsNameTheFileAndTheField) {
    struct Case {
        std::string key, value, message;
    };
    const Case cases[] = {
        {"PlayerDragSpeed", "", "tuning.json: field 'PlayerDragSpeed' is missing"},
        {"PlayerDragSpeed", "\"fast\"",
         "tuning.json: field 'PlayerDragSpeed' must be a number, found string"},
        {"NpcToSpawn", "2.5", "tuning.json: field 'NpcToSpawn' must be a whole number, found number"},
        {"NpcToSpawn", "3000000000", "tuning.json: field 'NpcToSpawn' is out of the 32-bit integer range"},
        {"NpcHurdleLayerMask", "-1",
         "tuning.json: field 'NpcHurdleLayerMask' must be a non-negative whole number, found number"},
        {"PlatformLengths", "[100, 120, \"long\"]",
         "tuning.json: field 'PlatformLengths[2]' must be a number, found string"},
        {"PlatformLengths", "{}", "tuning.json: field 'PlatformLengths' must be a list, found object"},
        {"PlayerRightBounds", "{ \"MinValue\": -2 }",
         "tuning.json: field 'PlayerRightBounds.MaxValue' is missing"},
        {"PlayerRightBounds", "[-2, 2]",
         "tuning.json: field 'PlayerRightBounds' must be an object {\"MinValue\", \"MaxValue\"}, found "
         "array"},
        {"PlayerColor", "{ \"r\": 1, \"g\": 1, \"b\": true, \"a\": 1 }",
         "tuning.json: field 'PlayerColor.b' must be a number, found boolean"},
        {"InputSwipeThreshold", "null",
         "tuning.json: field 'InputSwipeThreshold' must be a number, found null"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorOf(WithField(c.key, c.value)), c.message) << c.key << " " << c.value;
}

// Values of the right type that would break a level (a track too long to build, a speed that
// never finishes, bounds the wrong way round) are refused, naming the file and the field.
TEST(GameConfigLoader, ValuesOutOfTheirRangeNameTheFileAndTheField) {
    struct Case {
        std::string key, value, field;
    };
    const Case cases[] = {
        {"PlatformLengths", "[100, 1e9, 140]", "PlatformLengths[1]"},   // an unbounded scenery loop
        {"PlatformLengths", "[100, 1e39, 140]", "PlatformLengths[1]"},  // infinity as a float
        {"PlatformLengths", "[100, 15, 140]", "PlatformLengths[1]"},    // under two platforms
        {"PlatformLengths", "[]", "PlatformLengths"},
        {"PlatformLengths", "[100, 1e309]", "PlatformLengths"},  // beyond double range
        {"SinglePlatformLength", "0", "SinglePlatformLength"},
        {"SinglePlatformLength", "-10", "SinglePlatformLength"},
        {"PlayerDistancePerSecond", "0", "PlayerDistancePerSecond"},
        {"PlayerDistancePerSecond", "1e30", "PlayerDistancePerSecond"},
        {"PlayerAccelerationSpeed", "0", "PlayerAccelerationSpeed"},
        {"PlayerRightBounds", "{ \"MinValue\": 2.4, \"MaxValue\": -2.4 }", "PlayerRightBounds"},
        {"GapInPlatformRange", "{ \"MinValue\": -5, \"MaxValue\": 18 }", "GapInPlatformRange.MinValue"},
        {"GapInPlatformRange", "{ \"MinValue\": 5, \"MaxValue\": 18 }", "GapInPlatformRange"},  // overlap
        {"GapInPlatformRange", "{ \"MinValue\": 15, \"MaxValue\": 35 }", "GapInPlatformRange"},
        {"MinMidPlatformsToSpawn", "6", "MinMidPlatformsToSpawn"},  // above the exclusive maximum 5
        {"DualConnectorProbability", "1.5", "DualConnectorProbability"},
        {"NpcBehaviourDelay", "0", "NpcBehaviourDelay"},
        {"PlayerColor", "{ \"r\": 1, \"g\": 1, \"b\": 2, \"a\": 1 }", "PlayerColor.b"},
        {"CameraMovementSpeed", "-1e-9", "CameraMovementSpeed"},
        // What building a level takes is bounded: the track's length in units and in platforms.
        {"PlatformLengths", "[100, 120, 140, 160, 180, 200, 220, 240, 260, 280, 5200]",
         "PlatformLengths[10]"},
        {"PlatformLengths", "[100, 120, 140, 160, 180, 200, 220, 240, 260, 280, 20010]",
         "PlatformLengths[10]"},
        // Values that let no level be won: the fish off the platforms, a connector out of its reach,
        // a speed or an acceleration that never brings it to the finish.
        {"PlayerRightBounds", "{ \"MinValue\": 100, \"MaxValue\": 100 }", "PlayerRightBounds"},
        {"PlayerRightBounds", "{ \"MinValue\": -100, \"MaxValue\": -3.5 }", "PlayerRightBounds"},
        {"ConnectorXRange", "{ \"MinValue\": -100, \"MaxValue\": 100 }", "ConnectorXRange"},
        {"ConnectorXRange", "{ \"MinValue\": 100, \"MaxValue\": 100 }", "ConnectorXRange"},
        {"ConnectorXRange", "{ \"MinValue\": -2, \"MaxValue\": 3.5 }", "ConnectorXRange"},
        {"PlayerDistancePerSecond", "0.4", "PlayerDistancePerSecond"},
        {"PlayerDistancePerSecond", "1e-30", "PlayerDistancePerSecond"},
        {"PlayerAccelerationSpeed", "0.001", "PlayerAccelerationSpeed"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorOf(WithField(c.key, c.value)).rfind("tuning.json: field '" + c.field + "' ", 0), 0u)
            << c.key << " " << c.value << ": " << ErrorOf(WithField(c.key, c.value));
    EXPECT_EQ(ErrorOf(WithField("CameraMovementSpeed", "[[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]")),
              "tuning.json: field 'CameraMovementSpeed' is nested more than 16 levels deep");
    // Long platforms on a track of ten thousand of them: each field is in range, the track is not.
    const std::string longTrack =
        WithField("SinglePlatformLength", "1000",
                  WithField("PlatformLengths", "[1e7, 1e7, 1e7, 1e7, 1e7, 1e7, 1e7, 1e7, 1e7, 1e7, 1e7]"));
    EXPECT_EQ(ErrorOf(longTrack).rfind(
                  "tuning.json: field 'PlatformLengths[0]' must be from 2 to 2000 platforms", 0),
              0u)
        << ErrorOf(longTrack);
    // The edges of the fish's reach are still winnable.
    EXPECT_EQ(ErrorOf(WithField("ConnectorXRange", "{ \"MinValue\": -3.4, \"MaxValue\": 3.4 }")),
              "(no error)");
}

TEST(GameConfigLoader, EveryScenesTrackLengthMustBeThere) {
    const std::string text = WithField("PlatformLengths", "[100, 120, 140]");
    try {
        GameConfigLoader::Parse(text, "tuning.json", 11);
        ADD_FAILURE() << "accepted";
    } catch (const GameConfigError& e) {
        EXPECT_STREQ(e.what(),
                     "tuning.json: field 'PlatformLengths' must hold a length for each of the 11 "
                     "scenes, found 3");
    }
    EXPECT_NO_THROW(GameConfigLoader::Parse(ShippedText(), "tuning.json", 11));
}

// Computer racers are dealt their colours from this list.
TEST(GameConfigLoader, AnEmptyColourListForComputerRacersIsRefused) {
    std::string text = ShippedText();
    const size_t from = text.find("\"NpcColors\": [");
    ASSERT_NE(from, std::string::npos);
    const size_t to = text.find(']', from);
    text.replace(from, to + 1 - from, "\"NpcColors\": []");
    EXPECT_EQ(ErrorOf(text), "tuning.json: field 'NpcColors' must hold from 1 to 256 entries, found 0");
}

TEST(GameConfigLoader, UnreadableDocumentsNameTheFile) {
    EXPECT_EQ(ErrorOf("[1, 2]"), "tuning.json: the top level must be an object of fields");
    EXPECT_EQ(ErrorOf("{ \"CameraMovementSpeed\": 8,").rfind("tuning.json: not valid JSON (", 0), 0u);

    auto dir = std::filesystem::temp_directory_path() / ("reef_config_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto missing = dir / "absent.json";
    try {
        GameConfigLoader::Load(missing);
        ADD_FAILURE() << "no error";
    } catch (const GameConfigError& e) {
        EXPECT_EQ(std::string(e.what()), missing.string() + ": the file cannot be opened");
    }
    auto broken = dir / "broken.json";
    std::ofstream(broken) << WithField("CameraRotationSpeed", "");
    try {
        GameConfigLoader::Load(broken);
        ADD_FAILURE() << "no error";
    } catch (const GameConfigError& e) {
        EXPECT_EQ(std::string(e.what()), broken.string() + ": field 'CameraRotationSpeed' is missing");
    }
    std::filesystem::remove_all(dir);
}

TEST(AssetPath, EnvironmentOverridesTheFolderFoundFromTheExecutable) {
    ::setenv("REEFRUN_ASSETS", "/data/reef", 1);
    EXPECT_EQ(AssetPath("game_config.json"), std::filesystem::path("/data/reef/game_config.json"));
    ::unsetenv("REEFRUN_ASSETS");
    // This test runs from the build tree, laid out as an install with share/reefrun/assets above it.
    EXPECT_TRUE(std::filesystem::exists(AssetPath("game_config.json")));
}

TEST(AssetPath, FoundBesideTheExecutableOrAFewFoldersUpElseWhereAnInstallPutsIt) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("reefrun-assets-" + std::to_string(::getpid()));
    fs::create_directories(root / "usr/share/reefrun/assets");
    fs::create_directories(root / "usr/bin");
    fs::create_directories(root / "tree/tests/suite/deeper/still");
    fs::create_directories(root / "tree/share/reefrun/assets");
    struct Case {
        const char* executableFolder;
        const char* found;
    } cases[] = {
        {"usr/bin", "usr/share/reefrun/assets"},            // an install
        {"tree/tests/suite", "tree/share/reefrun/assets"},  // a test two folders down the build tree
        {"tree/tests/suite/deeper/still", "tree/tests/suite/deeper/share/reefrun/assets"},  // too deep
    };
    for (const Case& c : cases)
        EXPECT_EQ(AssetFolderFrom(root / c.executableFolder), root / c.found) << c.executableFolder;
    fs::remove_all(root);
}
