/*
 * Checks that the game's sounds are long and loud enough to hear, and that asking for one again
 * returns the same clip object.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/game_sounds.h"

using namespace engine;
using namespace content;

TEST(GameSounds, AreMadeOnceAndAudible) {
    const AudioClipRef all[] = {
        GameSounds::BackgroundMusic(), GameSounds::PopUp(),     GameSounds::Click(), GameSounds::Eat(),
        GameSounds::PowerUp(),         GameSounds::Transform(), GameSounds::Deform()};
    for (const auto& clip : all) {
        SCOPED_TRACE(clip->name());
        EXPECT_GT(clip->length(), 0.03f);
        // Largest absolute sample, so a clip of near silence fails even when its length is right.
        float peak = 0;
        for (float s : clip->samples()) peak = std::max(peak, std::fabs(s));
        EXPECT_GT(peak, 0.1f);
    }
    EXPECT_EQ(GameSounds::Eat().get(), GameSounds::Eat().get());
    EXPECT_NEAR(GameSounds::BackgroundMusic()->length(), 9.6f, 0.01f);  // four bars, loops on the bar
}
