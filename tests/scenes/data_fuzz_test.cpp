// Deterministic fuzzing of the two data loaders: a few hundred mutations of the shipped tuning file
// and of a shipped level file, from fixed seeds. Every case must either load into values the game
// can use or be refused with an error that names the file; nothing may crash, hang or throw
// anything else.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "config/asset_path.h"
#include "config/game_config_loader.h"
#include "scenes/level_layout.h"

using nlohmann::json;

namespace {

std::string ReadAsset(const char* name) {
    std::ifstream in(AssetPath(name), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Values that are wrong in kind or size for almost any field.
json OddValue(std::mt19937& rng) {
    switch (rng() % 14) {
        case 0:
            return "fast";
        case 1:
            return nullptr;
        case 2:
            return true;
        case 3:
            return json::object();
        case 4:
            return json::array();
        case 5:
            return 1e38;
        case 6:
            return -1e38;
        case 7:
            return 0;
        case 8:
            return -1;
        case 9:
            return 4294967296ull * 4294967295ull;
        case 10:
            return -2147483649ll;
        case 11:
            return 1e-45;
        case 12:
            return json::array({1, 2, 3});
        default:
            return json(std::vector<double>(100000, 1e6));  // a huge list
    }
}

// One mutation of the document, chosen and placed by the generator.
std::string Mutate(const std::string& original, std::mt19937& rng) {
    const json doc = json::parse(original);
    const json flat = doc.flatten();
    std::vector<std::string> leaves;
    for (auto it = flat.begin(); it != flat.end(); ++it) leaves.push_back(it.key());
    const json::json_pointer leaf(leaves[rng() % leaves.size()]);
    json changed = doc;
    std::string text;
    switch (rng() % 10) {
        case 0: {  // a field or a list entry deleted
            json& parent = changed.at(leaf.parent_pointer());
            if (parent.is_object())
                parent.erase(leaf.back());
            else
                parent.erase(std::stoul(leaf.back()));
            break;
        }
        case 1:
        case 2:  // a value of the wrong kind or an extreme number
            changed.at(leaf) = OddValue(rng);
            break;
        case 3: {  // deep nesting
            json deep = changed.at(leaf);
            for (int i = 0; i < 200; ++i) deep = json::array({deep});
            changed.at(leaf) = deep;
            break;
        }
        case 4:  // a whole list or object emptied
            if (!leaf.parent_pointer().empty()) changed.at(leaf.parent_pointer()) = json::array();
            break;
        default:
            break;
    }
    text = changed.dump(1);
    switch (rng() % 12) {
        case 0:  // truncated
            text.resize(rng() % text.size());
            break;
        case 1:  // invalid UTF-8 inside a string or between tokens
            text.insert(rng() % text.size(), rng() % 2 ? "\"\xC3\x28\"" : "\xFF\xFE");
            break;
        case 2:  // a byte order mark
            text = "\xEF\xBB\xBF" + text;
            break;
        case 3: {  // a number beyond double range, or not a number at all
            const char* numbers[] = {"1e309", "-1e309", "NaN", "Infinity", "1e39", "0x10"};
            size_t at = text.find_first_of("0123456789");
            if (at != std::string::npos) text.replace(at, 1, numbers[rng() % 6]);
            break;
        }
        case 4:  // one byte flipped
            text[rng() % text.size()] ^= static_cast<char>(1u << (rng() % 8));
            break;
        default:
            break;
    }
    return text;
}

bool Finite(float v) {
    return std::isfinite(v);
}

template <class Error, class Load, class Check>
void Fuzz(const char* asset, const std::string& source, unsigned seed, Load load, Check check) {
    const std::string original = ReadAsset(asset);
    std::mt19937 rng(seed);
    int accepted = 0, refused = 0;
    for (int i = 0; i < 300; ++i) {
        const std::string text = Mutate(original, rng);
        SCOPED_TRACE("case " + std::to_string(i) + ": " + text.substr(0, 200));
        try {
            check(load(text));
            ++accepted;
        } catch (const Error& e) {
            ++refused;
            EXPECT_EQ(std::string(e.what()).rfind(source + ": ", 0), 0u) << e.what();
        }
    }
    // Both outcomes occur, so the mutations neither all miss nor all break the file.
    EXPECT_GT(accepted, 0);
    EXPECT_GT(refused, 100);
}

}  // namespace

TEST(DataFuzz, TuningFileMutationsLoadValidOrNameTheFile) {
    Fuzz<GameConfigError>(
        "game_config.json", "game_config.json", 17,
        [](const std::string& text) { return GameConfigLoader::Parse(text, "game_config.json", 11); },
        [](const std::shared_ptr<GameConfig>& c) {
            ASSERT_GE(c->PlatformLengths.size(), 11u);
            ASSERT_GT(c->SinglePlatformLength, 0.0f);
            for (float length : c->PlatformLengths) {
                EXPECT_TRUE(Finite(length));
                EXPECT_LE(length / c->SinglePlatformLength, 2000.0f);
                EXPECT_LE(length, 5000.0f);
                EXPECT_LE(length / c->PlayerDistancePerSecond, 600.0f);
            }
            EXPECT_GT(c->PlayerDistancePerSecond, 0.0f);
            EXPECT_LE(c->PlayerRightBounds.MinValue, c->PlayerRightBounds.MaxValue);
            EXPECT_LE(c->GapInPlatformRange.MinValue, c->GapInPlatformRange.MaxValue);
            EXPECT_LE(c->MinMidPlatformsToSpawn, c->MaxMidPlatformsToSpawn);
        });
}

TEST(DataFuzz, LevelFileMutationsLoadValidOrNameTheFile) {
    Fuzz<scenes::LevelLayoutError>(
        "levels/level_04.json", "levels/level_04.json", 4,
        [](const std::string& text) {
            return scenes::LevelLayoutLoader::Parse(text, "levels/level_04.json");
        },
        [](const scenes::LevelLayout& layout) {
            EXPECT_LE(layout.fish.size(), 1000u);
            for (const auto& fish : layout.fish) {
                EXPECT_TRUE(Finite(fish.place.x) && Finite(fish.place.z));
                EXPECT_GE(fish.place.slot, 1);
            }
            for (const auto& gate : layout.gates) EXPECT_TRUE(Finite(gate.place.x) && Finite(gate.place.z));
            for (const auto& pickup : layout.pickups)
                EXPECT_TRUE(Finite(pickup.place.x) && Finite(pickup.place.z));
        });
}
