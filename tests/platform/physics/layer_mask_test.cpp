/*
 * Tests layer naming as one running table: each DefineLayer call acts on the names the rows before
 * it left behind, and the lookups afterwards read the state left by the whole table.
 */
#include <gtest/gtest.h>

#include "platform/physics/layer_mask.h"

using namespace engine;

TEST(LayerMaskTest, GameNamesOnlyItsOwnLayersAndNamesStayUnique) {
    struct Case {
        const char* name;
        int layer;
        const char* layerName;
        bool accepted;
    };
    // Row order matters: 31 must be Kelp before it is renamed Sand, and 24 must already hold Coral
    // when 25 is refused that name.
    const Case cases[] = {
        {"first game layer", 24, "Coral", true},
        {"last game layer", 31, "Kelp", true},
        {"renamed", 31, "Sand", true},
        {"same name again", 31, "Sand", true},
        {"built-in layer", Layers::UI, "Menu", false},
        {"unnamed built-in layer", 7, "Seven", false},
        {"out of range", Layers::Count, "Deep", false},
        {"negative", -1, "Below", false},
        {"empty name", 25, "", false},
        {"name of another layer", 25, "Coral", false},
        {"name of a built-in layer", 25, "Water", false},
    };
    for (const Case& c : cases) EXPECT_EQ(LayerMask::DefineLayer(c.layer, c.layerName), c.accepted) << c.name;

    EXPECT_EQ(LayerMask::NameToLayer("Coral"), 24);
    EXPECT_EQ(LayerMask::NameToLayer("Sand"), 31);
    EXPECT_EQ(LayerMask::NameToLayer("Kelp"), -1);
    EXPECT_EQ(LayerMask::LayerToName(25), "");
    EXPECT_EQ(LayerMask::LayerToName(Layers::UI), "UI");
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), Layers::IgnoreRaycast);
    // Menu was refused above, so it adds no bit to the mask.
    EXPECT_EQ(LayerMask::GetMask({"Coral", "Sand", "Menu"}), (1u << 24) | (1u << 31));
}
