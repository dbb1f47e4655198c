// The game's sounds as a sound card would get them: played one after another through the SDL
// device backend on SDL's disk driver, which writes what it is sent to a file. The file is cut at its
// silences into the sounds played: each is there, in order, about as long as its clip and loud
// enough, nothing reaches full scale, and the music's two sides differ.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "client/sdl_audio_backend.h"
#include "content/game_sounds.h"

using namespace engine;
namespace sounds = content::GameSounds;

namespace {

struct Heard {
    size_t first = 0, end = 0;  // frames of the file
    double rms = 0.0;
    float peak = 0.0f;
    double sideDifference = 0.0;  // mean |left - right| over mean |left| + |right|
};

// Runs of sound in the file, split where it is silent for at least `gapFrames`.
std::vector<Heard> Split(const std::vector<float>& s, int channels, size_t gapFrames) {
    std::vector<Heard> out;
    const size_t frames = s.size() / static_cast<size_t>(channels);
    size_t quiet = gapFrames, start = 0, lastLoud = 0;
    auto loud = [&](size_t f) {
        for (int c = 0; c < channels; ++c)
            if (std::fabs(s[f * channels + c]) > 1e-4f) return true;
        return false;
    };
    for (size_t f = 0; f <= frames; ++f) {
        const bool l = f < frames && loud(f);
        if (l) {
            if (quiet >= gapFrames) start = f;
            quiet = 0;
            lastLoud = f;
        } else if (++quiet == gapFrames || (f == frames && quiet < gapFrames)) {
            Heard h{start, lastLoud + 1};
            double sum = 0, diff = 0, level = 0;
            for (size_t i = h.first; i < h.end; ++i) {
                const float left = s[i * channels], right = s[i * channels + channels - 1];
                sum += left * left + right * right;
                h.peak = std::max({h.peak, std::fabs(left), std::fabs(right)});
                diff += std::fabs(left - right);
                level += std::fabs(left) + std::fabs(right);
            }
            h.rms = std::sqrt(sum / (2.0 * static_cast<double>(h.end - h.first)));
            h.sideDifference = level > 0 ? diff / level : 0.0;
            out.push_back(h);
        }
    }
    return out;
}

}  // namespace

TEST(GameSoundsOnDisk, EachSoundIsHeardInTurnUnclippedAndTheMusicInStereo) {
    const auto file =
        std::filesystem::temp_directory_path() / ("reef_disk_audio_" + std::to_string(::getpid()));
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    ASSERT_EQ(SDL_Init(0), 0);
    struct Played {
        AudioClipRef clip;
        float seconds;                // how long it is let play (the music is stopped then)
        AudioClipRef over = nullptr;  // played at the same time, from the start
    };
    // The music alone, then the run's music with the loudest moment over it.
    std::vector<Played> script = {{sounds::MenuMusic(), 1.5f},
                                  {sounds::RunMusic(), 1.5f, sounds::WinFanfare()}};
    for (int kind = 0; kind < 6; ++kind) script.push_back({sounds::Pickup(kind), 0.0f});
    for (const AudioClipRef& clip : {sounds::WinFanfare(), sounds::Loss(), sounds::Fall(), sounds::Loader(),
                                     sounds::Click(), sounds::Eat()})
        script.push_back({clip, 0.0f});

    int rate = 0, channels = 0;
    {
        std::string error;
        auto backend = SdlAudioBackend::Open(error);
        ASSERT_TRUE(backend) << error;
        ASSERT_EQ(backend->driver(), "disk");
        rate = backend->sampleRate();
        channels = backend->channels();
        ASSERT_EQ(channels, 2);
        SDL_Delay(300);
        for (const Played& p : script) {
            // Each waits for the one before to end, then for a stretch of silence.
            const VoiceId voice = backend->Play(p.clip, 1.0f, p.seconds > 0.0f);
            const VoiceId over = p.over ? backend->Play(p.over, 1.0f, false) : kNoVoice;
            if (p.seconds > 0.0f) {
                SDL_Delay(static_cast<Uint32>(p.seconds * 1000.0f));
                backend->Stop(voice);
            }
            while (backend->IsPlaying(voice) || backend->IsPlaying(over)) SDL_Delay(5);
            SDL_Delay(450);
        }
    }
    SDL_Quit();

    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << file;
    std::vector<float> samples;
    float value = 0;
    while (in.read(reinterpret_cast<char*>(&value), sizeof value)) samples.push_back(value);
    std::filesystem::remove(file);

    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    EXPECT_LT(peak, 0.99f) << "something clipped";
    std::printf("peak %.3f\n", peak);

    const std::vector<Heard> heard = Split(samples, channels, static_cast<size_t>(rate * 0.3f));
    for (const Heard& h : heard)
        std::printf("heard %.3f s to %.3f s, rms %.3f, peak %.3f\n", static_cast<double>(h.first) / rate,
                    static_cast<double>(h.end) / rate, h.rms, h.peak);
    ASSERT_EQ(heard.size(), script.size());
    for (size_t i = 0; i < script.size(); ++i) {
        const Played& p = script[i];
        SCOPED_TRACE(p.clip->name());
        const double seconds = static_cast<double>(heard[i].end - heard[i].first) / rate;
        const double expected =
            std::max(p.seconds > 0.0f ? p.seconds : p.clip->length(), p.over ? p.over->length() : 0.0f);
        EXPECT_NEAR(seconds, expected, p.seconds > 0.0f ? 0.35 : 0.1);
        EXPECT_GT(heard[i].rms, 0.03);
        std::printf("%-14s %.3f s, rms %.3f, sides differ %.3f\n", p.clip->name().c_str(), seconds,
                    heard[i].rms, heard[i].sideDifference);
        if (p.seconds > 0.0f) {
            EXPECT_GT(heard[i].sideDifference, 0.05) << "the music is not stereo";
        }
    }
}
