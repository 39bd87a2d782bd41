/*
 * Drives sound effects, music and their stored switches through a running test runtime. An effect
 * goes from SoundPlayer by name to the scene's SoundSystem, which finds the clip and plays it on a
 * voice object borrowed from an ObjectPool, so the pool's available count tells how many voices
 * are busy. Music is a separate kept-alive component that is muted through the same player and has
 * its volume set by scene transitions. The switches live in the preferences, and SoundPlayer has
 * to be initialised again after a new SoundSystem is made.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <map>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/store/Store.h"
#include "engine/testing/FrameDriver.h"
#include "foundation/data/PPSaveData.h"
#include "foundation/events/GameConfiguration.h"
#include "foundation/events/ObjectPool.h"
#include "foundation/sound/BackgroundMusic.h"
#include "foundation/sound/PlaySound.h"
#include "foundation/sound/SoundFx.h"
#include "foundation/sound/SoundPlayer.h"
#include "foundation/sound/SoundSystem.h"
#include "foundation/ui/Transition.h"

namespace {

// Makes a silent clip of a chosen length. Only name and duration matter here, as the duration
// decides when a voice returns to the pool.
engine::ClipPtr clip(const std::string& name, float seconds) {
  return std::make_shared<const engine::AudioClip>(
      name, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * engine::AudioClip::kDefaultRate), 0));
}

struct Sound : ::testing::Test {
  engine::testing::TestRuntime t;
  ObjectPool* pool = nullptr;
  SoundSystem* system = nullptr;

  void makeSystem() {
    engine::GameObject& g = t.runtime.createObject("SoundSystem");
    // Kept inactive while it is put together, so that pool size, template and collections are in
    // place before the components come to life.
    g.setActive(false);
    pool = &g.addComponent<ObjectPool>();
    pool->InitialSize = 2;
    pool->templateObject = {"SoundFx", [](engine::GameObject& fx) {
                              fx.addComponent<engine::AudioSource>();
                              fx.addComponent<SoundFx>();
                            }};
    system = &g.addComponent<SoundSystem>();
    system->Collections.push_back({{clip("Shoot", 0.5f), clip("Star01", 1.0f)}});
    // "Shoot" is in both collections with different lengths, 0.5 s and 2 s, so the time a voice
    // stays out shows which collection was searched first.
    system->Collections.push_back({{clip("Shoot", 2.0f), clip("Lose", 0.2f)}});
    g.setActive(true);
    t.driver.step();  // fills the pool
    SoundPlayer::Initialize();
  }
};

TEST_F(Sound, FreshInstallStoresBothSwitchesOn) {
  makeSystem();
  // The fallback of -1 tells a missing key apart from a stored 0.
  EXPECT_EQ(engine::prefs().getInt("sound_enabled", -1), 1);
  EXPECT_EQ(engine::prefs().getInt("music_enabled", -1), 1);
}

TEST_F(Sound, ExistingSwitchesAreKept) {
  // Stored before the system exists, as on a second launch. The start-up may fill in the missing
  // music switch but must leave this one at 0.
  engine::prefs().setInt("sound_enabled", 0);
  makeSystem();
  EXPECT_EQ(engine::prefs().getInt("sound_enabled", -1), 0);
  EXPECT_EQ(engine::prefs().getInt("music_enabled", -1), 1);
}

TEST_F(Sound, TwoEffectsInOneFramePlayOnTwoVoicesThatComeBackAfterTheirLength) {
  makeSystem();
  ASSERT_EQ(pool->available(), 2u);
  SoundPlayer::PlaySoundFx("Shoot");  // the first "Shoot" (0.5 s) wins
  SoundPlayer::PlaySoundFx("Star01");
  EXPECT_EQ(pool->available(), 0u);
  t.driver.runFor(0.55);
  // "Shoot" is over at 0.5 s, but its voice is held for another 0.1 s, so at 0.55 s both are still
  // out.
  EXPECT_EQ(pool->available(), 0u);
  t.driver.runFor(0.1);  // 0.5 + 0.1 s passed
  EXPECT_EQ(pool->available(), 1u);
  t.driver.runFor(0.5);  // 1.0 + 0.1 s passed
  EXPECT_EQ(pool->available(), 2u);
  EXPECT_EQ(pool->created(), 2);
  // A third effect while both are busy makes one more instance, kept afterwards.
  for (const char* n : {"Shoot", "Shoot", "Lose"}) SoundPlayer::PlaySoundFx(n);
  // Three effects meet two free voices, so the pool grows from 2 to 3. The longest hold is 0.5 +
  // 0.1 s, hence all three are back after 0.7 s.
  EXPECT_EQ(pool->created(), 3);
  t.driver.runFor(0.7);
  EXPECT_EQ(pool->available(), 3u);
}

TEST_F(Sound, EffectsOfTheBackgroundLoadPlayBeforeAndAfterItDeliversThem) {
  // The worker makes "Slow" first and is held there; "Pop" waits behind it.
  std::promise<void> gate;
  // A shared future can be copied, which the render callback needs because it is stored as a
  // copyable function. A plain future can only be moved.
  std::shared_future<void> open = gate.get_future().share();
  // Shared so that the copies of the callback and the test see the same counters. Both keys are
  // inserted before the worker starts, so the map itself does not change while two threads use it,
  // and the counters are atomic.
  auto renders = std::make_shared<std::map<std::string, std::atomic<int>>>();
  (*renders)["Slow"] = 0;
  (*renders)["Pop"] = 0;
  engine::SoundSource src;
  src.names = {"Slow", "Pop"};
  src.render = [open, renders](std::string_view name) -> std::optional<engine::AudioClip> {
    ++renders->at(std::string(name));
    // Holds the thread that renders "Slow" until the test opens the gate, which keeps the load
    // unfinished for as long as the test needs.
    if (name == "Slow") open.wait();
    return engine::AudioClip(std::string(name), std::vector<std::int16_t>(4410, 1));
  };
  auto& bank = t.runtime.service<engine::SoundBank>();
  bank.setSource(src);
  bank.loadInBackground();
  makeSystem();
  auto& audio = t.runtime.service<engine::AudioService>();
  auto playing = [&](const std::string& name) {
    for (int i = 0; i < audio.voiceCount(); ++i)
      if (const auto& c = audio.voice(i).clip; c && c->name() == name) return true;
    return false;
  };

  // The worker is stuck on "Slow", so the clip has to be rendered on this thread. Waiting for the
  // worker here would hang, as the gate opens further down.
  SoundPlayer::PlaySoundFx("Pop");  // asked for before the worker got to it
  EXPECT_TRUE(playing("Pop")) << "made here and played at once, not lost";
  gate.set_value();
  // The worker's end is not enough: the frames run next let the bank take over the finished clips,
  // after which loading() is false.
  bank.waitForWorker();
  t.driver.runFor(0.2);
  ASSERT_FALSE(bank.loading());
  EXPECT_FALSE(playing("Pop"));
  // Read before playing, so that a render caused by the play call would show up as a difference.
  const int slowRenders = renders->at("Slow");
  SoundPlayer::PlaySoundFx("Slow");
  SoundPlayer::PlaySoundFx("Pop");
  EXPECT_TRUE(playing("Slow"));
  EXPECT_TRUE(playing("Pop"));
  EXPECT_EQ(renders->at("Slow"), slowRenders) << "the worker's clip is played, not made again";
  EXPECT_EQ(slowRenders, 1);
}

TEST_F(Sound, SoundOffOrUnknownNameTakesNoVoice) {
  makeSystem();
  struct Case {
    const char* what;
    int soundFlag;  // -1: absent
    const char* name;
  };
  const Case cases[] = {
      {"switched off", 0, "Shoot"}, {"absent counts as off", -1, "Shoot"}, {"unknown name", 1, "Nope"}};
  for (const Case& c : cases) {
    // A deleted key and a stored 0 have to act alike: the switch counts as on only when it is
    // stored so.
    if (c.soundFlag < 0)
      engine::prefs().deleteKey("sound_enabled");
    else
      engine::prefs().setInt("sound_enabled", c.soundFlag);
    SoundPlayer::PlaySoundFx(c.name);
    // A null clip is passed to the system directly, past the name lookup, and must not take a
    // voice either.
    system->PlaySoundFx(engine::ClipPtr{});
    EXPECT_EQ(pool->available(), 2u) << c.what;
  }
}

TEST_F(Sound, WithoutASoundSystemEverythingIsANoOp) {
  SoundPlayer::Initialize();
  // No SoundSystem was made in this runtime, so Initialize finds none and the calls below have
  // nothing to act on.
  EXPECT_EQ(SoundPlayer::system(), nullptr);
  SoundPlayer::PlaySoundFx("Shoot");
  SoundPlayer::SetSoundEnabled(false);
  SoundPlayer::SetMusicEnabled(false);
  EXPECT_FALSE(engine::prefs().hasKey("sound_enabled")) << "the callers store the flags themselves";
}

TEST_F(Sound, DelayedEffectPlaysLaterAndStopsWithItsComponent) {
  makeSystem();
  auto& a = t.runtime.createObject("a").addComponent<PlaySound>();
  auto& b = t.runtime.createObject("b").addComponent<PlaySound>();
  a.startRoutine(SoundPlayer::PlaySoundFxDelayed("Shoot", 0.3f));
  b.startRoutine(SoundPlayer::PlaySoundFxDelayed("Shoot", 0.3f));
  // The delay runs as a routine of its component, so destroying b cancels its sound. At 0.25 s
  // neither has played, and at 0.35 s one voice is out, not two.
  t.runtime.destroy(b.gameObject());
  t.driver.runFor(0.25);
  EXPECT_EQ(pool->available(), 2u);
  t.driver.runFor(0.1);
  EXPECT_EQ(pool->available(), 1u);
}

TEST_F(Sound, MusicSwitchMutesAtOnceAndAcrossSceneLoads) {
  makeSystem();
  t.runtime.registerScene("Next", [](engine::Runtime&) {});
  auto& music = t.runtime.createObject("Music").addComponent<BackgroundMusic>();
  music.clip = clip("BackgroundMusic", 4.0f);
  t.driver.step();
  EXPECT_TRUE(music.gameObject().isKeptAlive());
  EXPECT_FALSE(music.muted());
  SoundPlayer::SetMusicEnabled(false);
  EXPECT_TRUE(music.muted());
  EXPECT_EQ(engine::prefs().getInt("music_enabled", -1), 0);
  // The load removes the sound system but not the kept-alive music, so the mute has to survive on
  // the music component itself.
  t.runtime.loadScene("Next");
  t.driver.step();
  ASSERT_EQ(BackgroundMusic::Find(), &music);
  EXPECT_TRUE(music.muted());
  SoundPlayer::SetMusicEnabled(true);  // the old scene's system is gone: nothing happens
  EXPECT_TRUE(music.muted());
  makeSystem();  // the new scene's system, as its screen initialises the player
  SoundPlayer::SetMusicEnabled(true);
  EXPECT_FALSE(music.muted());
}

TEST_F(Sound, FirstLaunchSetUpSwitchesMusicOnThroughThePlayer) {
  engine::prefs().setInt("music_enabled", 0);
  auto& music = t.runtime.createObject("Music").addComponent<BackgroundMusic>();
  // Needed before the save data is set up, because without a system the player's music switch does
  // nothing.
  makeSystem();
  ASSERT_TRUE(music.muted());
  PPSaveData::initializeSaveData(GameConfiguration{});
  EXPECT_FALSE(music.muted());
  EXPECT_EQ(engine::prefs().getInt("music_enabled", -1), 1);
}

TEST_F(Sound, MusicCreatedWithTheSwitchOffStartsMuted) {
  engine::prefs().setInt("music_enabled", 0);
  auto& music = t.runtime.createObject("Music").addComponent<BackgroundMusic>();
  // Checked without a driver step: the switch is applied as soon as the component is added, so no
  // frame of music is heard.
  EXPECT_TRUE(music.muted());
}

TEST_F(Sound, TransitionSetsTheMusicVolumeForTheSceneItLoads) {
  t.runtime.registerScene("GameScreen", [](engine::Runtime&) {});
  t.runtime.registerScene("LevelScreen", [](engine::Runtime&) {});
  auto& music = t.runtime.createObject("Music").addComponent<BackgroundMusic>();
  t.driver.step();
  struct Case {
    const char* scene;
    float volume;
  };
  for (Case c : {Case{"GameScreen", 0.5f}, Case{"LevelScreen", 1.0f}}) {
    Transition& tr = Transition::LoadLevel(c.scene, 0.2f, {}, engine::Color::black());
    // The transition's canvas is destroyed when it has finished, so the Ref turning false marks
    // the end. The wait gives up after 2 s.
    engine::Ref<engine::GameObject> canvas(tr.canvas());
    ASSERT_TRUE(t.driver.runUntil([&] { return !canvas; }, 2));
    EXPECT_FLOAT_EQ(music.volume(), c.volume) << c.scene;
  }
}

}  // namespace
