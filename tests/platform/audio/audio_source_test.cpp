/*
 * Runs audio sources against a backend that makes no sound but records the plays, stops and volume
 * changes it receives. The fixture installs it after the engine is set up; tests then drive
 * sources and read the records, where a stop names the voice it ends. Installing another backend
 * ends the voices of the one before, which the last two tests use to check stale voices and the
 * resuming of loops.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_synth.h"
#include "platform/audio/silent_audio_backend.h"
#include "platform/core/objects.h"
#include "support/engine_fixture.h"

using namespace engine;
using Kind = SilentAudioBackend::Kind;

namespace {

class AudioTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Points at the backend installed here. Tests that install another one read the reference
        // which that call returns.
        silent = &Audio::UseSilentBackend();
    }
    // A 0.1 s beep.
    AudioClipRef beep = AudioSynth::Render("eat", {{.seconds = 0.1f, .startHz = 660, .endHz = 880}});
    SilentAudioBackend* silent = nullptr;
};

}  // namespace

TEST_F(AudioTest, SynthesisedClipHasTheNotesLengthAndSound) {
    auto clip = AudioSynth::Render(
        "chord", {{.start = 0.0f, .seconds = 0.2f, .volume = 0.8f},
                  {.start = 0.1f, .seconds = 0.2f, .volume = 0.8f, .wave = AudioSynth::Wave::Square}});
    // The second note starts at 0.1 s and lasts 0.2 s, so the clip ends at 0.3 s.
    EXPECT_NEAR(clip->length(), 0.3f, 1e-3f);
    float peak = 0;
    for (float s : clip->samples()) peak = std::max(peak, std::fabs(s));
    // The lower bound rules out a silent clip. Where the notes overlap, two volumes of 0.8 could
    // add up to 1.6, which is why the upper bound matters.
    EXPECT_GT(peak, 0.5f);
    EXPECT_LE(peak, 1.0f);  // overlapping notes are clipped, not wrapped
}

TEST_F(AudioTest, PlayRestartsStopEndsAndVolumeIsRecorded) {
    auto src = GameObject::Create("fish")->AddComponent<AudioSource>(beep);
    EXPECT_TRUE(silent->records().empty());  // playOnAwake is off by default
    // Set before there is a voice, so it leaves no record of its own and appears as the volume of
    // the first Play.
    src->SetVolume(0.5f);
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    src->Play();  // from the start again: the first playback ends
    src->SetVolume(2.0f);
    // Volume is limited to 1, and the backend receives the limited value too.
    EXPECT_EQ(src->volume(), 1.0f);
    src->Stop();
    EXPECT_FALSE(src->isPlaying());

    const auto& r = silent->records();
    // The calls must leave exactly play, stop, play, volume, stop; the first stop comes from the
    // second Play.
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[0].kind, Kind::Play);
    EXPECT_EQ(r[0].volume, 0.5f);
    EXPECT_EQ(r[1].kind, Kind::Stop);
    EXPECT_EQ(r[1].voice, r[0].voice);
    EXPECT_EQ(r[2].kind, Kind::Play);
    EXPECT_EQ(r[3].kind, Kind::Volume);
    EXPECT_EQ(r[3].volume, 1.0f);
    EXPECT_EQ(r[4].kind, Kind::Stop);
    EXPECT_EQ(silent->PlayCount("eat"), 2);
}

TEST_F(AudioTest, PlaybackEndsAfterTheClipUnlessLooping) {
    auto once = GameObject::Create("a")->AddComponent<AudioSource>(beep);
    auto music = GameObject::Create("music")->AddComponent<AudioSource>(beep, false, true);
    once->Play();
    music->Play();
    Time::SetTimeScale(0.0f);  // sound runs on real time
    // Three frames are 0.06 s, within the clip of 0.1 s; six are 0.12 s, past its end. The time
    // scale of zero would hold both sources if they followed game time.
    Frames(3);
    EXPECT_TRUE(once->isPlaying());
    Frames(3);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(AudioTest, PlayOnAwakeAndDisableStops) {
    auto obj = GameObject::Create("BGSoundObject");
    auto music = obj->AddComponent<AudioSource>(beep, true, true);
    EXPECT_TRUE(music->isPlaying());
    obj->SetActive(false);
    EXPECT_FALSE(music->isPlaying());
    obj->SetActive(true);
    EXPECT_TRUE(music->isPlaying());
    // Enabling the object again starts a new playback and does not continue the old one, hence two
    // plays.
    EXPECT_EQ(silent->PlayCount("eat"), 2);
}

TEST_F(AudioTest, ReplacingTheBackendEndsOldVoicesSafely) {
    auto src = GameObject::Create("a")->AddComponent<AudioSource>(beep, false, true);
    src->Play();
    SilentAudioBackend& fresh = Audio::UseSilentBackend();
    EXPECT_FALSE(src->isPlaying());
    src->SetVolume(0.3f);  // nothing reaches the new backend for the old voice
    src->Stop();
    EXPECT_TRUE(fresh.records().empty());
    // Only a new Play reaches the backend now installed.
    src->Play();
    EXPECT_TRUE(src->isPlaying());
}

TEST_F(AudioTest, LoopsStillPlayingGoOnOnANewlyOpenedDevice) {
    auto music = GameObject::Create("music")->AddComponent<AudioSource>(beep, false, true);
    auto stopped = GameObject::Create("hum")->AddComponent<AudioSource>(beep, false, true);
    auto once = GameObject::Create("eat")->AddComponent<AudioSource>(beep);
    // Set before the backend changes, so the resumed loop shows whether the source carries its
    // volume over.
    music->SetVolume(0.4f);
    music->Play();
    stopped->Play();
    // Stopped by hand, so it must stay silent after the change even though it is a loop.
    stopped->Stop();
    once->Play();
    SilentAudioBackend& device = Audio::UseSilentBackend();
    AudioSource::ResumeLoops();
    ASSERT_EQ(device.records().size(), 1u);  // the music alone: a one-shot ends with its backend
    EXPECT_EQ(device.records()[0].kind, Kind::Play);
    EXPECT_TRUE(device.records()[0].loop);
    EXPECT_EQ(device.records()[0].volume, 0.4f);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(stopped->isPlaying());
    AudioSource::ResumeLoops();  // a voice still live is left alone
    EXPECT_EQ(device.records().size(), 1u);
    music->gameObject().SetActive(false);  // disabled: stopped for good
    Audio::UseSilentBackend();
    AudioSource::ResumeLoops();
    EXPECT_FALSE(music->isPlaying());
}
