/*
 * Plays synthesized clips through the SDL backend on a dummy audio device and checks when a voice
 * counts as playing. One test follows a one-shot and a looping voice through real time; the other
 * starts more voices than there are slots.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "client/sdl_audio_backend.h"
#include "platform/audio/audio_synth.h"

using namespace engine;

namespace {

// The backend is a local of each test body, so it goes out of scope before TearDown shuts SDL
// down.
class SdlAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // No sound card on test machines: SDL's dummy driver runs the mixing callback in real time.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(0), 0);
    }
    void TearDown() override { SDL_Quit(); }
};

}  // namespace

TEST_F(SdlAudioTest, VoicesEndWithTheirClipAndOnStop) {
    std::string error;
    auto backend = SdlAudioBackend::Open(error);
    ASSERT_TRUE(backend) << error;
    auto beep = AudioSynth::Render("beep", {{.seconds = 0.05f}});
    VoiceId once = backend->Play(beep, 1.0f, false);
    VoiceId loop = backend->Play(beep, 0.5f, true);
    EXPECT_TRUE(backend->IsPlaying(once));
    EXPECT_TRUE(backend->IsPlaying(loop));
    // The 0.05 s clip would fit eight times into this wait, so only the looping voice can still be
    // playing.
    SDL_Delay(400);  // several device buffers
    EXPECT_FALSE(backend->IsPlaying(once));
    EXPECT_TRUE(backend->IsPlaying(loop));
    backend->Stop(loop);
    EXPECT_FALSE(backend->IsPlaying(loop));
    EXPECT_EQ(backend->Play(nullptr, 1.0f, false), kNoVoice);
}

TEST_F(SdlAudioTest, ManyVoicesReuseTheOldestSlot) {
    std::string error;
    auto backend = SdlAudioBackend::Open(error);
    ASSERT_TRUE(backend) << error;
    auto hum = AudioSynth::Render("hum", {{.seconds = 5.0f}});
    VoiceId first = backend->Play(hum, 1.0f, false);
    VoiceId last = kNoVoice;
    // With the first voice this makes kVoices + 1 sounds, and at 5 s none ends by itself
    // meanwhile, so one slot must be taken over.
    for (int i = 0; i < SdlAudioBackend::kVoices; ++i) last = backend->Play(hum, 1.0f, false);
    EXPECT_FALSE(backend->IsPlaying(first));  // its slot went to the newest sound
    EXPECT_TRUE(backend->IsPlaying(last));
}
