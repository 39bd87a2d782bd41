/*
 * Tests sound from the sample data up to the component that plays it. Clips and the synth are
 * checked by their numbers alone; the rest runs on a headless runtime, where AudioService works
 * out from game time when a clip is over and hands its voice to the next one. SoundBank adds
 * lookup by name on top, and AudioSource ties a voice or the music stream to an object's life.
 * Time passes only when the driver runs, so calls made between runs share one moment.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/Synth.h"
#include "engine/testing/FrameDriver.h"

namespace {

using namespace engine;

// The sample values are zero because the playback tests depend on length alone: 4410 frames at
// 44100 Hz last 0.1 s.
ClipPtr silence(const char* name, std::size_t frames, int rate = 44100) {
  return std::make_shared<const AudioClip>(name, std::vector<std::int16_t>(frames, 0), rate, 1);
}

// Frames are samples divided by channels, rounded down, and the length is frames over rate. 88200
// stereo samples make 44100 frames, or 1 s; 5 samples make 2 whole frames.
TEST(AudioClip, LengthIsExactFromSampleCount) {
  struct Case {
    std::size_t samples;
    int rate, channels;
    std::size_t frames;
    double seconds;
  } cases[] = {
      {44100, 44100, 1, 44100, 1.0}, {22050, 22050, 1, 22050, 1.0}, {88200, 44100, 2, 44100, 1.0},
      {1, 44100, 1, 1, 1.0 / 44100}, {0, 44100, 1, 0, 0.0},         {5, 44100, 2, 2, 2.0 / 44100},  // odd tail dropped
  };
  for (const auto& c : cases) {
    AudioClip clip("c", std::vector<std::int16_t>(c.samples, 0), c.rate, c.channels);
    EXPECT_EQ(clip.frameCount(), c.frames);
    EXPECT_DOUBLE_EQ(clip.lengthSeconds(), c.seconds);
  }
}

// The header takes 44 bytes and three 16-bit samples take 6. The size at offset 4 leaves out the
// first 8 bytes, hence 36 + 6, and the second sample starts at 44 + 2 = 46.
TEST(AudioClip, WavHeaderDescribesThePcm) {
  AudioClip clip("c", {1, -2, 3}, 22050, 1);
  auto wav = clip.toWav();
  ASSERT_EQ(wav.size(), 44u + 6u);
  auto u32 = [&](std::size_t at) { return wav[at] | wav[at + 1] << 8 | wav[at + 2] << 16 | wav[at + 3] << 24; };
  EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
  EXPECT_EQ(u32(4), 36u + 6u);
  EXPECT_EQ(u32(24), 22050u);
  EXPECT_EQ(u32(40), 6u);
  EXPECT_EQ(wav[46], 0xfe);  // -2, little-endian
  EXPECT_EQ(wav[47], 0xff);
}

TEST(Synth, SweepAndEnvelopeShapeTheSound) {
  synth::Buffer b(0.5f, 8000);
  synth::Note n;
  n.duration = 0.1f;
  n.env = {0.01f, 0.01f, 1.f, 0.1f};
  n.gain = 0.5f;
  b.add(n);
  // Silent after the note's release, never above its gain.
  EXPECT_LE(b.peak(), 0.5f + 1e-6f);
  // The note holds for 0.1 s and releases over another 0.1 s, so it is over at 0.2 s; starting at
  // 0.21 s leaves a small margin.
  for (std::size_t i = static_cast<std::size_t>(0.21f * 8000); i < b.data().size(); ++i) ASSERT_EQ(b.data()[i], 0.f);
  // A wrapping buffer carries the tail of a late note to its start.
  synth::Buffer w(0.5f, 8000, true);
  // From 0.45 s the note runs to 0.65 s, 0.15 s beyond the 0.5 s buffer. The first 400 samples
  // (0.05 s) then hold the part before its release, where it is still loud.
  n.start = 0.45f;
  w.add(n);
  float head = 0;
  for (std::size_t i = 0; i < 400; ++i) head = std::max(head, std::fabs(w.data()[i]));
  EXPECT_GT(head, 0.1f);
}

struct AudioFixture : ::testing::Test {
  engine::testing::TestRuntime t;
  AudioService& audio = t.runtime.service<AudioService>();
  ClipPtr shortClip = silence("short", 4410);  // 0.1 s
  ClipPtr longClip = silence("long", 44100);   // 1 s
};

using Audio = AudioFixture;

TEST_F(Audio, HeadlessRunsSilentWithTheSameBookkeeping) {
  EXPECT_TRUE(audio.silent());
  EXPECT_EQ(audio.voiceCount(), AudioService::kInitialVoices);
}

TEST_F(Audio, TwoEffectsInOneFrameUseTwoVoices) {
  auto a = audio.play(shortClip);
  auto b = audio.play(shortClip);
  EXPECT_NE(a.voice, b.voice);
  EXPECT_TRUE(audio.isPlaying(a));
  EXPECT_TRUE(audio.isPlaying(b));
  EXPECT_EQ(audio.busyVoiceCount(), 2);
}

// At 0.05 s the 0.1 s clip is still going, at 0.15 s it is over. The long clip keeps its own voice
// busy, so the next play gets the freed one. A voice number alone cannot tell the two plays apart:
// a handle stands for one play and goes stale with it.
TEST_F(Audio, VoiceIsFreedWhenItsClipEndsAndThenReused) {
  auto longOne = audio.play(longClip);
  auto a = audio.play(shortClip);
  t.driver.runFor(0.05);
  EXPECT_TRUE(audio.isPlaying(a));
  t.driver.runFor(0.1);
  EXPECT_FALSE(audio.isPlaying(a));
  EXPECT_TRUE(audio.isPlaying(longOne));  // still going across frames
  auto b = audio.play(shortClip);
  EXPECT_EQ(b.voice, a.voice);
  EXPECT_FALSE(audio.isPlaying(a));  // the old handle does not claim the new play
  audio.stop(a);                     // and cannot stop it
  EXPECT_TRUE(audio.isPlaying(b));
  t.driver.runFor(1.0);
  EXPECT_EQ(audio.busyVoiceCount(), 0);
}

TEST_F(Audio, MoreVoicesAreAddedWhenAllAreBusy) {
  std::set<int> used;
  // No frame runs inside the loop, so no voice is freed and every play needs one of its own; the
  // set counts distinct voices.
  for (int i = 0; i < AudioService::kInitialVoices + 3; ++i) used.insert(audio.play(longClip).voice);
  EXPECT_EQ(used.size(), static_cast<std::size_t>(AudioService::kInitialVoices + 3));
  EXPECT_GT(audio.voiceCount(), AudioService::kInitialVoices);
  // The cast relies on the runtime being headless, which gives the silent backend. Its count has
  // to follow the service's when the pool grows.
  auto& backend = static_cast<SilentAudioBackend&>(audio.backend());
  EXPECT_EQ(backend.voiceCount, audio.voiceCount());
  t.driver.runFor(1.1);
  const int grown = audio.voiceCount();
  audio.play(shortClip);
  EXPECT_EQ(audio.voiceCount(), grown);  // the pool keeps its size
}

// 3 s is thirty passes of the 0.1 s clip, so only stop() ends it. Playing a null clip gives a
// handle that tests false.
TEST_F(Audio, LoopingVoicePlaysUntilStopped) {
  auto h = audio.play(shortClip, 1, /*loop=*/true);
  t.driver.runFor(3.0);
  EXPECT_TRUE(audio.isPlaying(h));
  audio.stop(h);
  EXPECT_FALSE(audio.isPlaying(h));
  EXPECT_FALSE(audio.play(nullptr));
}

// Volume and mute are kept apart, and the backend gets 0 while muted. A volume set during the mute
// is remembered and takes effect on unmuting.
TEST_F(Audio, MusicVolumeAndMute) {
  auto& backend = static_cast<SilentAudioBackend&>(audio.backend());
  audio.playMusic(longClip);
  audio.setMusicVolume(0.5f);
  EXPECT_FLOAT_EQ(backend.musicVolume, 0.5f);
  audio.setMusicMuted(true);
  EXPECT_FLOAT_EQ(backend.musicVolume, 0.f);
  EXPECT_TRUE(audio.music().playing);  // muted music keeps its place
  t.driver.runFor(1.5);
  // The 1 s clip loops, so 1.5 s in it stands at 0.5 s. The tolerance allows for time moving in
  // whole frames.
  EXPECT_NEAR(audio.musicPosition(), 0.5, 0.02);
  audio.setMusicVolume(1.f);
  EXPECT_FLOAT_EQ(backend.musicVolume, 0.f);  // still muted
  audio.setMusicMuted(false);
  EXPECT_FLOAT_EQ(backend.musicVolume, 1.f);
  audio.playMusic(shortClip, /*loop=*/false);
  t.driver.runFor(0.2);
  EXPECT_FALSE(audio.music().playing);
}

// The bank asks its source for a clip when a name is first needed and keeps the result, so one
// play and two gets make a single render. An unknown name gives an empty handle and takes no
// voice.
TEST_F(Audio, SoundBankPlaysByNameAndIgnoresUnknownNames) {
  auto& bank = t.runtime.service<SoundBank>();
  int renders = 0;
  bank.setSource({{"BubblePopSuccess", "Shoot"},
                  [&](std::string_view name) -> std::optional<AudioClip> {
                    if (name != "BubblePopSuccess" && name != "Shoot") return std::nullopt;
                    ++renders;
                    return AudioClip(std::string(name), std::vector<std::int16_t>(4410, 0));
                  },
                  {}});
  auto h = bank.play("BubblePopSuccess");
  EXPECT_TRUE(audio.isPlaying(h));
  EXPECT_TRUE(bank.has("Shoot"));
  EXPECT_FALSE(bank.has("Nope"));
  auto none = bank.play("Nope");
  EXPECT_FALSE(none);
  EXPECT_EQ(audio.busyVoiceCount(), 1);
  EXPECT_EQ(bank.get("BubblePopSuccess"), bank.get("BubblePopSuccess"));
  EXPECT_EQ(renders, 1) << "rendered once";
  // A clip added directly is found under its own name, without going through the source.
  bank.add(shortClip);
  EXPECT_EQ(bank.get("short"), shortClip);
}

TEST_F(Audio, AudioSourcePlaysAcrossFramesAndStopsWhenDisabled) {
  auto& g = t.runtime.createObject("Fx");
  auto& src = g.addComponent<AudioSource>();
  src.play();  // no clip: nothing
  EXPECT_FALSE(src.isPlaying());
  src.clip = longClip;
  src.setVolume(0.4f);
  src.play();
  t.driver.runFor(0.5);
  EXPECT_TRUE(src.isPlaying());
  src.setMute(true);
  // Voice 0 is the source's, since nothing else plays in this test. Muting sends 0 to the voice
  // but keeps the 0.4 for later.
  EXPECT_FLOAT_EQ(audio.voice(0).volume, 0.f);
  src.setMute(false);
  EXPECT_FLOAT_EQ(audio.voice(0).volume, 0.4f);
  t.driver.runFor(0.6);
  EXPECT_FALSE(src.isPlaying());
  src.play();
  // Deactivating the object stops the sound within the call; no step runs before the check.
  g.setActive(false);
  EXPECT_FALSE(src.isPlaying());
  EXPECT_EQ(audio.busyVoiceCount(), 0);
}

TEST_F(Audio, MusicSourceUsesTheMusicStream) {
  auto& g = t.runtime.createObject("BackgroundMusic");
  auto& src = g.addComponent<AudioSource>();
  src.clip = longClip;
  // Must be set before play(): it sends the clip to the music stream, so no effect voice is taken.
  // The mute set beforehand carries over to the stream as well.
  src.music = true;
  src.loop = true;
  src.setMute(true);
  src.play();
  EXPECT_TRUE(src.isPlaying());
  EXPECT_EQ(audio.busyVoiceCount(), 0);
  EXPECT_TRUE(audio.music().muted);
  t.driver.runFor(5.0);
  EXPECT_TRUE(src.isPlaying());
  src.setVolume(0.5f);
  src.setMute(false);
  EXPECT_FLOAT_EQ(audio.effectiveMusicVolume(), 0.5f);
  t.runtime.destroy(g);
  // The music is checked after a step, which lets the destruction go through; the looping stream
  // must not outlive its source.
  t.driver.step();
  EXPECT_FALSE(audio.music().playing);
}

TEST_F(Audio, PlayOnAwakeStartsWhenEnabled) {
  auto& g = t.runtime.createObject("Loop");
  // The object is inactive while the source is set up, so clip, loop and playOnAwake are in place
  // when it is enabled. Playback then starts inside setActive(true), without a step.
  g.setActive(false);
  auto& src = g.addComponent<AudioSource>();
  src.clip = shortClip;
  src.loop = true;
  src.playOnAwake = true;
  EXPECT_FALSE(src.isPlaying());
  g.setActive(true);
  EXPECT_TRUE(src.isPlaying());
}

}  // namespace
