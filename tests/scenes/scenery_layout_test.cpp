/*
 * Feeds level JSON held in memory to the level parser and checks the scenery part of the result.
 * One test reads a full example and compares explicit values, defaults and chain references;
 * another leaves scenery out. The last runs a table of broken inputs, each of which must raise an
 * error that names both the file and the offending field.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "scenes/level_layout.h"

using namespace scenes;

TEST(SceneryLayout, ReadsChainsAndMoversWithTheirDefaults) {
    // The chain "spare" has no points and is still accepted here, because no mover refers to it.
    // The same empty list is an error once a mover uses the chain, as the bad cases below show.
    const LevelLayout layout = LevelLayoutLoader::Parse(R"({
        "scenery": {
            "chains": [{"name": "loop", "slot": 3, "points": [[-6, -2, 0], [-6, -2, 8], [-9, -3, 4]]},
                       {"name": "spare", "points": []}],
            "movers": [
                {"kind": "fish", "slot": 2, "x": -5, "y": -1.5, "z": 1, "yaw": 10, "count": 4, "distanceOffSet": 30},
                {"kind": "ray", "chain": "loop", "speed": 2.5, "sequence": false, "random": true},
                {"kind": "turtle", "chain": "loop"},
                {"kind": "coral", "slot": 0, "x": 7, "xAngle": 5, "yAngle": 0.3},
                {"kind": "starfish", "slot": 4, "x": 6, "size": 0.8},
                {"kind": "urchin", "slot": 5, "x": -7},
                {"kind": "light", "slot": 6, "x": 9, "y": 3}
            ]
        }
    })",
                                                        "level_03.json");
    const SceneryLayout& s = layout.scenery;
    ASSERT_EQ(s.chains.size(), 2u);
    EXPECT_EQ(s.chains[0].slot, 3);
    ASSERT_EQ(s.chains[0].points.size(), 3u);
    EXPECT_EQ(s.chains[0].points[2], (engine::Vec3{-9, -3, 4}));
    ASSERT_EQ(s.movers.size(), 7u);

    const SceneryMover& fish = s.movers[0];
    EXPECT_EQ(fish.kind, SceneryKind::Fish);
    EXPECT_EQ(fish.slot, 2);
    EXPECT_EQ(fish.offset, (engine::Vec3{-5, -1.5f, 1}));
    EXPECT_EQ(fish.count, 4);
    // The entry gives no speed, so this is the default for fish. Defaults depend on the kind: the
    // starfish and urchin below get 50 and 40 from the same missing key.
    EXPECT_FLOAT_EQ(fish.speed, 5.0f);
    EXPECT_FLOAT_EQ(fish.distanceOffSet, 30.0f);

    const SceneryMover& ray = s.movers[1];
    // A mover stores its chain as an index into the chains list, not as a name: "loop" is the
    // first chain, so 0.
    EXPECT_EQ(ray.chain, 0);
    EXPECT_FALSE(ray.sequence);
    EXPECT_TRUE(ray.random);
    EXPECT_FLOAT_EQ(ray.speed, 2.5f);
    const SceneryMover& turtle = s.movers[2];
    EXPECT_TRUE(turtle.sequence);
    EXPECT_FLOAT_EQ(turtle.changePointDistance, 0.2f);
    EXPECT_FLOAT_EQ(turtle.smoothRotationSpeed, 0.5f);

    // xAngle and yAngle fill the x and y of one vector; z stays 0.
    EXPECT_EQ(s.movers[3].angles, (engine::Vec3{5, 0.3f, 0}));
    EXPECT_FLOAT_EQ(s.movers[4].speed, 50.0f);
    EXPECT_FLOAT_EQ(s.movers[4].size, 0.8f);
    EXPECT_FLOAT_EQ(s.movers[5].speed, 40.0f);
    EXPECT_EQ(s.movers[6].kind, SceneryKind::Light);
}

TEST(SceneryLayout, AFileWithoutSceneryHasNone) {
    const LevelLayout layout = LevelLayoutLoader::Parse(R"({"fish": []})", "level_01.json");
    EXPECT_TRUE(layout.scenery.chains.empty());
    EXPECT_TRUE(layout.scenery.movers.empty());
}

TEST(SceneryLayout, BadSceneryNamesTheFileAndTheField) {
    // `scenery` is the JSON text of the scenery value alone. `field` keeps its quotes, so a search
    // for 'scenery.movers[0].x' cannot be satisfied by a message about 'scenery.movers[0].xAngle'.
    struct Case {
        const char* scenery;
        const char* field;
    };
    // Indexes in the expected paths count from 0. A chain name that does not exist is blamed on
    // the mover, but a chain that exists without points is blamed on the chain: the ray using "b"
    // yields 'scenery.chains[1].points'.
    const Case cases[] = {
        {R"([])", "'scenery'"},
        {R"({"movers": [{"kind": "kraken", "slot": 2}]})", "'scenery.movers[0].kind'"},
        {R"({"movers": [{"slot": 2}]})", "'scenery.movers[0].kind'"},
        // Patrollers need a chain that exists and has points.
        {R"({"movers": [{"kind": "turtle"}]})", "'scenery.movers[0].chain'"},
        {R"({"chains": [{"name": "a", "points": [[0, 0, 0]]}], "movers": [{"kind": "ray", "chain": "b"}]})",
         "'scenery.movers[0].chain'"},
        {R"({"chains": [{"name": "a", "points": [[0, 0, 0]]}, {"name": "b", "points": []}],
             "movers": [{"kind": "turtle", "chain": "a"}, {"kind": "ray", "chain": "b"}]})",
         "'scenery.chains[1].points'"},
        {R"({"chains": [{"name": "a", "points": [[0, 0]]}]})", "'scenery.chains[0].points[0]'"},
        {R"({"chains": [{"name": "a", "points": []}, {"name": "a", "points": []}]})",
         "'scenery.chains[1].name'"},
        // Numbers must be finite (1e39 is beyond a float) and in range.
        {R"({"movers": [{"kind": "fish", "slot": 2, "x": 1e39}]})", "'scenery.movers[0].x'"},
        {R"({"chains": [{"name": "a", "points": [[0, -1e39, 0]]}]})", "'scenery.chains[0].points[0][1]'"},
        {R"({"movers": [{"kind": "fish", "slot": 2, "speed": 13}]})", "'scenery.movers[0].speed'"},
        {R"({"movers": [{"kind": "fish", "slot": 2, "count": 0}]})", "'scenery.movers[0].count'"},
        {R"({"movers": [{"kind": "shell", "slot": -1}]})", "'scenery.movers[0].slot'"},
        {R"({"movers": [{"kind": "coral", "slot": 1, "yAngle": "fast"}]})", "'scenery.movers[0].yAngle'"},
        {R"({"chains": [{"name": "a", "points": [[0, 0, 0]]}],
             "movers": [{"kind": "ray", "chain": "a", "random": "yes"}]})",
         "'scenery.movers[0].random'"},
        // A misspelt key, or one the kind does not use, is not silently ignored.
        {R"({"movers": [{"kind": "starfish", "slot": 2, "sped": 40}]})", "'scenery.movers[0].sped'"},
        {R"({"movers": [{"kind": "bubbles", "slot": 2, "count": 3}]})", "'scenery.movers[0].count'"},
        {R"({"mover": []})", "'scenery.mover'"},
    };
    // 501 movers and, below, 65 points are refused for their number, so the expected field is the
    // list itself and not one of its entries.
    std::string tooMany = R"({"movers": [)";
    for (int i = 0; i < 501; ++i) tooMany += std::string(i ? "," : "") + R"({"kind": "shell"})";
    tooMany += "]}";
    std::string longChain = R"({"chains": [{"name": "a", "points": [)";
    for (int i = 0; i < 65; ++i) longChain += std::string(i ? "," : "") + "[0, 0, 0]";
    longChain += "]}]}";
    // The added cases point into the two strings above through c_str(), so those strings must be
    // complete by now and outlive the loop.
    std::vector<Case> all(std::begin(cases), std::end(cases));
    all.push_back({tooMany.c_str(), "'scenery.movers'"});
    all.push_back({longChain.c_str(), "'scenery.chains[0].points'"});
    for (const Case& c : all) {
        const std::string text = std::string(R"({"scenery": )") + c.scenery + "}";
        try {
            LevelLayoutLoader::Parse(text, "levels/level_05.json");
            // Reached only when the parser accepts the bad input. An exception of another type is
            // not caught here and fails the test as well.
            ADD_FAILURE() << "accepted: " << c.scenery;
        } catch (const LevelLayoutError& e) {
            const std::string m = e.what();
            EXPECT_NE(m.find("levels/level_05.json"), std::string::npos) << m;
            EXPECT_NE(m.find(c.field), std::string::npos) << m;
        }
    }
}
