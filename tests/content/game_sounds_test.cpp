/*
 * Measures the game's sounds from their samples: length, peak level, stereo spread and evenness of
 * loudness. The clips come straight from the GameSounds getters, so no scene is set up here.
 * Pointer comparisons check that asking twice hands back the same clip, and the second test also
 * leans on this to tell the styled run music from the plain one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/game_sounds.h"

using namespace engine;
using namespace content;

TEST(GameSounds, AreMadeOnceAndAudible) {
    const AudioClipRef all[] = {GameSounds::MenuMusic(), GameSounds::RunMusic(), GameSounds::PopUp(),
                                GameSounds::Click(),     GameSounds::Eat(),      GameSounds::PowerUp(),
                                GameSounds::Transform(), GameSounds::Deform(),   GameSounds::Pickup(0),
                                GameSounds::Pickup(1),   GameSounds::Pickup(2),  GameSounds::Pickup(3),
                                GameSounds::Pickup(4),   GameSounds::Pickup(5),  GameSounds::WinFanfare(),
                                GameSounds::Loss(),      GameSounds::Fall(),     GameSounds::Loader()};
    for (const auto& clip : all) {
        SCOPED_TRACE(clip->name());
        EXPECT_GT(clip->length(), 0.03f);
        float peak = 0;
        for (float s : clip->samples()) peak = std::max(peak, std::fabs(s));
        // The floor of 0.1 catches a clip that is silent or nearly so; the ceiling of 0.99 keeps
        // the peak just under full scale.
        EXPECT_GT(peak, 0.1f);
        EXPECT_LT(peak, 0.99f) << "clips";
    }
    EXPECT_EQ(GameSounds::Eat().get(), GameSounds::Eat().get());
    // Each pick-up kind is heard as its own sound.
    for (int a = 0; a < 6; ++a)
        for (int b = a + 1; b < 6; ++b)
            EXPECT_NE(GameSounds::Pickup(a)->name(), GameSounds::Pickup(b)->name());
}

TEST(GameSounds, MusicLoopsOnItsBarsInStereoAndAStyleVariesIt) {
    const GameSounds::MusicStyle theme{.transpose = 2, .tempo = 1.1f, .variation = 1};
    for (const AudioClipRef& music :
         {GameSounds::MenuMusic(), GameSounds::RunMusic(), GameSounds::RunMusic(theme)}) {
        SCOPED_TRACE(music->name());
        EXPECT_EQ(music->channels(), 2);
        // Eight bars of four beats at the loop's tempo: the length is a whole number of beats.
        const float beats = music->name().rfind("menu", 0) == 0
                                ? 88.0f
                                : 118.0f * (music == GameSounds::RunMusic(theme) ? 1.1f : 1.0f);
        // 32 beats at 88 a minute last about 21.82 s and at 118 about 16.27 s; the theme's tempo
        // factor of 1.1 gives 129.8 a minute, about 14.79 s.
        EXPECT_NEAR(music->length(), 32.0f * 60.0f / beats, 0.01f);
        // Left and right differ: the parts are spread across the two sides.
        const auto& s = music->samples();
        double difference = 0, level = 0;
        for (size_t i = 0; i + 1 < s.size(); i += 2) {
            difference += std::fabs(s[i] - s[i + 1]);
            level += std::fabs(s[i]) + std::fabs(s[i + 1]);
        }
        EXPECT_GT(difference, level * 0.05);
        // No dip: every quarter second holds at least a third of the loop's mean loudness.
        const size_t window = static_cast<size_t>(music->sampleRate() / 4) * 2;
        double total = 0;
        for (float v : s) total += v * v;
        const double mean = total / static_cast<double>(s.size());
        double quietest = 1e9;
        // Samples are interleaved, so a window is a quarter second of frames times two channels. A
        // remainder shorter than one window is not measured.
        for (size_t i = 0; i + window <= s.size(); i += window) {
            double sum = 0;
            for (size_t k = i; k < i + window; ++k) sum += s[k] * s[k];
            quietest = std::min(quietest, sum / static_cast<double>(window));
        }
        // Both values are mean squares, so their roots compare RMS levels: a third in amplitude is
        // a ninth in power.
        EXPECT_GT(std::sqrt(quietest), std::sqrt(mean) / 3.0)
            << std::sqrt(quietest) << " against " << std::sqrt(mean);
    }
    EXPECT_NE(GameSounds::MenuMusic().get(), GameSounds::RunMusic().get());
    EXPECT_NE(GameSounds::RunMusic(theme).get(), GameSounds::RunMusic().get());
    EXPECT_EQ(GameSounds::RunMusic(theme).get(), GameSounds::RunMusic(theme).get());
}
