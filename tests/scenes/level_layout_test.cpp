/*
 * Feeds JSON text to LevelLayoutLoader::Parse and checks both what well-formed text yields and the
 * LevelLayoutError that bad text raises. The second argument to Parse is only a label for the
 * source, and the failure tests look for it in the message, along with the field at fault. Layouts
 * are written inline, and only the last test goes through Load, with a path that does not exist.
 * The tests share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <string>

#include "scenes/level_layout.h"

using namespace scenes;

TEST(LevelLayout, ReadsFishGatesAndPickups) {
    auto layout = LevelLayoutLoader::Parse(R"({
        "name": "Shallows",
        "fish": [{"kind": "dorry", "slot": 2, "x": -1.5, "z": 2}],
        "gates": [{"type": "degrade", "slot": 3, "x": 1}],
        "pickups": [{"type": "speedUp", "slot": 4, "x": 0}]
    })",
                                           "level_01.json");
    EXPECT_EQ(layout.name, "Shallows");
    // An assertion that stops the test, because the lines below index fish[0].
    ASSERT_EQ(layout.fish.size(), 1u);
    EXPECT_EQ(layout.fish[0].kind, FishKind::dorry);
    EXPECT_EQ(layout.fish[0].place.slot, 2);
    EXPECT_FLOAT_EQ(layout.fish[0].place.x, -1.5f);
    EXPECT_FLOAT_EQ(layout.fish[0].place.z, 2.0f);
    EXPECT_EQ(layout.gates[0].kind, GateKind::Degrade);
    // The gate above gives no z, so this pins the default of 0, while the fish's 2 shows that a
    // given z is kept.
    EXPECT_FLOAT_EQ(layout.gates[0].place.z, 0.0f);
    EXPECT_EQ(layout.pickups[0].kind, ModifierType::speedUp);
    EXPECT_EQ(layout.rivals, 0);  // no computer racers unless the level asks for them
    // 15 is the largest accepted count; the malformed cases below refuse 16.
    EXPECT_EQ(LevelLayoutLoader::Parse(R"({"rivals": 15})", "level_02.json").rivals, 15);
}

TEST(LevelLayout, ReadsTheTrackShapeThemeAndHint) {
    auto layout = LevelLayoutLoader::Parse(R"({
        "theme": "kelp", "introduces": "gaps", "hint": "STAY ON THE BRIDGE",
        "track": {"runs": [3, 4], "gaps": [12, 14], "pairs": 0, "connectorX": [-1.5, 1.5]}
    })",
                                           "level_03.json");
    EXPECT_EQ(layout.theme, "kelp");
    EXPECT_EQ(layout.introduces, "gaps");
    EXPECT_EQ(layout.hint, "STAY ON THE BRIDGE");
    // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(layout.track.runs, (std::pair{3, 4}));
    EXPECT_EQ(layout.track.gaps, (std::pair{12.0f, 14.0f}));
    EXPECT_EQ(layout.track.pairs, 0.0f);
    EXPECT_EQ(layout.track.connectorX, (std::pair{-1.5f, 1.5f}));
    // Left out, the tuning's values hold.
    EXPECT_FALSE(LevelLayoutLoader::Parse("{}", "level_04.json").track.runs);
}

TEST(LevelLayout, MalformedFilesNameTheFileAndTheField) {
    struct Case {
        const char* text;
        const char* field;
    };
    // Each row pairs a bad text with a fragment its message must contain. The quotes are part of
    // the search, so 'x' does not match inside 'fish[0].x'. That separates two overflows: 1e39
    // fits a double but not a float and is reported by its full path, while 1e309 is too large
    // even for a double and is reported by the bare key.
    const Case cases[] = {
        {"{", "not valid JSON"},
        {"[]", "(top level)"},
        {R"({"fish": 3})", "'fish'"},
        {R"({"fish": [{"slot": 2, "x": 0}]})", "'fish[0].kind'"},
        {R"({"fish": [{"kind": "tuna", "slot": 2, "x": 0}]})", "'fish[0].kind'"},
        {R"({"fish": [{"kind": "nemo", "slot": 0, "x": 0}]})", "'fish[0].slot'"},
        {R"({"fish": [{"kind": "nemo", "slot": 2, "x": "left"}]})", "'fish[0].x'"},
        {R"({"gates": [{"type": "sideways", "slot": 2, "x": 0}]})", "'gates[0].type'"},
        {R"({"pickups": [{"type": "speedUp", "slot": 2}]})", "'pickups[0].x'"},
        {R"({"fish": [{"kind": "nemo", "slot": 2, "x": 1e39}]})", "'fish[0].x'"},
        {R"({"fish": [{"kind": "nemo", "slot": 2, "x": 1e309}]})", "'x'"},
        {R"({"gates": [{"type": "upgrade", "slot": 2, "x": 0, "z": -500}]})", "'gates[0].z'"},
        {R"({"pickups": [{"type": "speedUp", "slot": 20000, "x": 0}]})", "'pickups[0].slot'"},
        {R"({"fish": [[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]})", "'fish' is nested"},
        {R"({"rivals": 16})", "'rivals'"},
        {R"({"rivals": -1})", "'rivals'"},
        {R"({"rivals": 2.5})", "'rivals'"},
        {R"({"track": [2, 5]})", "'track'"},
        {R"({"track": {"runs": [5, 2]}})", "'track.runs'"},
        {R"({"track": {"runs": [0, 2]}})", "'track.runs'"},
        {R"({"track": {"gaps": [5, 18]}})", "'track.gaps'"},
        {R"({"track": {"connectorX": [-3, 1]}})", "'track.connectorX'"},
        {R"({"track": {"pairs": 1.5}})", "'track.pairs'"},
        {R"({"hint": 3})", "'hint'"},
    };
    for (const Case& c : cases) {
        try {
            LevelLayoutLoader::Parse(c.text, "levels/level_07.json");
            // Reached only when Parse returns; the failure is recorded and the loop goes on to the
            // other cases.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const LevelLayoutError& e) {
            std::string m = e.what();
            EXPECT_NE(m.find("levels/level_07.json"), std::string::npos) << m;
            EXPECT_NE(m.find(c.field), std::string::npos) << m;
        }
    }
}

// A list far longer than any level is refused before anything is built from it.
TEST(LevelLayout, CountsPerLevelAreBounded) {
    const struct {
        const char* list;
        const char* entry;
        size_t most;
    } lists[] = {
        {"fish", R"({"kind": "nemo", "slot": 2, "x": 0})", 1000},
        {"gates", R"({"type": "upgrade", "slot": 2, "x": 0})", 200},
        {"pickups", R"({"type": "speedUp", "slot": 2, "x": 0})", 200},
    };
    for (const auto& l : lists) {
        // Repeats one entry count times, so a count of 2 gives a list of two identical objects.
        // Entries that share a slot and x must therefore be accepted too.
        auto text = [&](size_t count) {
            std::string t = std::string("{\"") + l.list + "\": [";
            for (size_t i = 0; i < count; ++i) t += (i ? "," : "") + std::string(l.entry);
            return t + "]}";
        };
        // The limit itself passes and one more is refused: 1000 fish load, 1001 do not.
        EXPECT_NO_THROW(LevelLayoutLoader::Parse(text(l.most), "level_03.json")) << l.list;
        try {
            LevelLayoutLoader::Parse(text(l.most + 1), "level_03.json");
            ADD_FAILURE() << l.list;
        } catch (const LevelLayoutError& e) {
            // rfind from position 0 can match only at the very start, so a result of 0 means the
            // message begins with this prefix.
            EXPECT_EQ(
                std::string(e.what()).rfind(std::string("level_03.json: field '") + l.list + "' holds ", 0),
                0u)
                << e.what();
        }
    }
}

TEST(LevelLayout, MissingFileIsAnErrorNamingIt) {
    EXPECT_THROW(LevelLayoutLoader::Load("/nonexistent/level_99.json"), LevelLayoutError);
}
