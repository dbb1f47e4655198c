#include <gtest/gtest.h>

#include "content/content_catalog.h"
#include "content/game_layers.h"
#include "platform/physics/layer_mask.h"

using namespace content;

// Tuning files hold masks of these layers by number, so names and numbers must not drift.
TEST(GameLayersTest, RegisteredContentNamesTheGameLayersAtTheirNumbers) {
    RegisterContent();
    const std::pair<const char*, int> layers[] = {
        {"Player", 8},   {"PlayerHead", 9}, {"Npc", 10},    {"Track", 11},
        {"Trigger", 12}, {"Rival", 13},     {"Hurdle", 14},
    };
    for (const auto& [name, layer] : layers) {
        EXPECT_EQ(engine::LayerMask::NameToLayer(name), layer) << name;
        EXPECT_EQ(engine::LayerMask::LayerToName(layer), name) << name;
    }
    EXPECT_EQ(engine::LayerMask::GetMask({"Rival"}), 1u << GameLayers::Rival);
}
