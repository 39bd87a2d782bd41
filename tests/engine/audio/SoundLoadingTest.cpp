// The sound bank's background loading and cache, and the audio device probe.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Log.h"
#include "engine/files/BakeCache.h"
#include "engine/testing/FrameDriver.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

/// A source that counts its renders (from any thread).
struct CountingSource {
  // The counter is shared and atomic because the render function may run on the bank's worker
  // thread while the test still holds the source.
  std::shared_ptr<std::atomic<int>> renders = std::make_shared<std::atomic<int>>(0);
  SoundSource source() const {
    SoundSource s;
    s.names = {"Click", "Pop", "Music"};
    // Capturing the shared pointer by value, not `this`, keeps the counter alive as long as the
    // bank holds the render function.
    auto n = renders;
    s.render = [n](std::string_view name) -> std::optional<AudioClip> {
      ++*n;
      if (name != "Click" && name != "Pop" && name != "Music") return std::nullopt;
      // Every sample holds the length of the name, so the content can be checked: "Pop" gives 441
      // samples of value 3, "Music" gives 4410 of value 5.
      std::vector<std::int16_t> samples(name == "Music" ? 4410 : 441, static_cast<std::int16_t>(name.size()));
      return AudioClip(std::string(name), std::move(samples));
    };
    // The key depends on nothing but the name, so a later bank given the same source finds the
    // entries an earlier one wrote. Tests that look up an entry must build the key from the same
    // parts.
    s.key = [](std::string_view name) { return cacheKey({"test-sound", name}); };
    return s;
  }
};

TEST(SoundLoading, BackgroundClipsJoinOnTheMainThreadAndWaitersGetThem) {
  engine::testing::TestRuntime t;
  auto& bank = t.runtime.service<SoundBank>();
  CountingSource src;
  bank.setSource(src.source());
  bank.loadInBackground();
  EXPECT_TRUE(bank.loading());
  ClipPtr music;
  int calls = 0;
  bank.whenReady("Music", [&](ClipPtr c) {
    music = std::move(c);
    ++calls;
  });
  // Waiting for the worker is not enough: the finished clips join the bank in the frame step that
  // follows, so the checks come after both.
  bank.waitForWorker();
  t.driver.step();
  ASSERT_FALSE(bank.loading());
  EXPECT_EQ(calls, 1);
  ASSERT_TRUE(music);
  EXPECT_EQ(music->frameCount(), 4410u);
  EXPECT_EQ(bank.loadedNames().size(), 3u);
  EXPECT_EQ(*src.renders, 3);
  // The two outcomes add different amounts, so the total shows which one happened: a clip adds 1
  // and null adds 100. The next call swaps the amounts because null is the right answer there.
  bank.whenReady("Pop", [&](ClipPtr c) { calls += c ? 1 : 100; });
  EXPECT_EQ(calls, 2) << "a ready clip is handed over at once";
  bank.whenReady("Unknown", [&](ClipPtr c) { calls += c ? 100 : 1; });
  EXPECT_EQ(calls, 3) << "an unknown name gets null at once";
}

TEST(SoundLoading, GetDuringALoadRendersAtOnceAndKeepsThatClip) {
  engine::testing::TestRuntime t;
  auto& bank = t.runtime.service<SoundBank>();
  CountingSource src;
  bank.setSource(src.source());
  bank.loadInBackground();
  // The worker may be rendering "Music" at the same moment, so the number of renders is not fixed
  // here and is not checked.
  ClipPtr now = bank.get("Music");
  ASSERT_TRUE(now);
  bank.waitForWorker();
  t.driver.step();
  ASSERT_FALSE(bank.loading());
  // This compares the clip pointers. Comparing samples would prove nothing, as both copies hold
  // the same values.
  EXPECT_EQ(bank.get("Music"), now) << "the worker's copy does not replace it";
}

TEST(SoundLoading, ASecondStartReadsTheClipsBackAndRebuildsADamagedOne) {
  qmtest::TempDir tmp;
  // Declared ahead of the runtimes because each bank is given its address, so the cache has to
  // outlive them.
  BakeCache cache(tmp.path());
  CountingSource src;
  {
    // The first runtime ends with this block, so the second bank has no clips in memory and
    // depends on what is on disk.
    engine::testing::TestRuntime t;
    auto& bank = t.runtime.service<SoundBank>();
    bank.setCache(&cache);
    bank.setSource(src.source());
    bank.renderAll();
  }
  EXPECT_EQ(*src.renders, 3);
  // Damage one entry on disk.
  {
    // Truncating replaces the whole entry. The path must come from the same key the source makes,
    // or another file would be damaged and the count below would stay at 3.
    std::ofstream f(cache.pathOf("sound", cacheKey({"test-sound", "Pop"})), std::ios::binary | std::ios::trunc);
    f << "QMB1 not really";
  }
  engine::testing::TestRuntime t;
  auto& bank = t.runtime.service<SoundBank>();
  bank.setCache(&cache);
  bank.setSource(src.source());
  bank.loadInBackground();
  bank.waitForWorker();
  t.driver.step();
  ASSERT_FALSE(bank.loading());
  // The counter runs on across both starts: three renders in the first, then one for "Pop", while
  // "Click" and "Music" are read back.
  EXPECT_EQ(*src.renders, 4) << "only the damaged one is made again";
  ASSERT_TRUE(bank.peek("Pop"));
  EXPECT_EQ(bank.peek("Pop")->samples(), std::vector<std::int16_t>(441, 3));
  EXPECT_EQ(bank.peek("Music")->frameCount(), 4410u);
  EXPECT_TRUE(cache.read("sound", cacheKey({"test-sound", "Pop"}))) << "written anew";
}

TEST(SoundLoading, ASilentBankKeepsLengthsNotSamples) {
  qmtest::TempDir tmp;
  BakeCache cache(tmp.path());
  CountingSource src;
  for (int start = 0; start < 2; ++start) {  // made, then read back
    SCOPED_TRACE(start);
    engine::testing::TestRuntime t;
    auto& bank = t.runtime.service<SoundBank>();
    bank.setCache(&cache);
    bank.setKeepSamples(false);
    bank.setSource(src.source());
    bank.loadInBackground();
    bank.waitForWorker();
    t.driver.step();
    ClipPtr music = bank.peek("Music");
    ASSERT_TRUE(music);
    // Dropping the samples must not lose the length, which is still 4410 frames on both passes.
    EXPECT_FALSE(music->hasSamples());
    EXPECT_EQ(music->frameCount(), 4410u);
    EXPECT_TRUE(t.runtime.service<AudioService>().play(music)) << "the silent backend keeps its books";
  }
  // The first pass renders all three clips and the second none, so a bank that drops its samples
  // still writes and reads complete cache entries.
  EXPECT_EQ(*src.renders, 3);
  engine::testing::TestRuntime t;
  auto& bank = t.runtime.service<SoundBank>();
  bank.setCache(&cache);
  bank.setSource(src.source());
  EXPECT_TRUE(bank.get("Music")->hasSamples()) << "the cache still holds the samples";
}

TEST(SoundLoading, ABankGoingAwayStopsItsWorkerAndDropsItsWaiters) {
  CountingSource src;
  int calls = 0;
  {
    engine::testing::TestRuntime t;
    auto& bank = t.runtime.service<SoundBank>();
    bank.setSource(src.source());
    bank.loadInBackground();
    // The callback writes to a variable declared outside the block, so a late call during teardown
    // would still be counted.
    bank.whenReady("Music", [&](ClipPtr) { ++calls; });
  }  // no frame ran: the worker is joined and what it made is never handed to a dead bank
  EXPECT_EQ(calls, 0);
  // The worker can be stopped at any point, so anything from no renders to all three is right.
  EXPECT_LE(*src.renders, 3);
}

TEST(AudioDevice, OpensOnlyWhereThereIsSomethingToOpen) {
  struct Case {
    AudioProbe probe;
    bool open;
  };
  // Each row after the first sets a single flag, which shows that any one of them is reason enough
  // to open the device.
  for (const Case& c : std::vector<Case>{{{false, false, false}, false},
                                         {{true, false, false}, true},
                                         {{false, true, false}, true},
                                         {{false, false, true}, true}})
    EXPECT_EQ(worthOpeningAudio(c.probe), c.open);

  qmtest::TempDir tmp;
  const std::string dev = (tmp.path() / "dev").string(), run = (tmp.path() / "run").string();
  std::filesystem::create_directories(tmp.path() / "dev" / "snd");
  std::filesystem::create_directories(tmp.path() / "run");
  const char* pulse = std::getenv("PULSE_SERVER");
  // Copied before the variable is removed, since the pointer from getenv may not stay valid after
  // that. With the variable gone, the answers come from the temporary directories. The checks
  // below are EXPECTs, which do not return early, so the restore at the end is reached.
  std::string savedPulse = pulse ? pulse : "";
  ::unsetenv("PULSE_SERVER");
  AudioProbe none = probeAudio(dev, run);
  EXPECT_FALSE(none.soundServer);
  EXPECT_FALSE(none.soundCards);
  std::ofstream(tmp.path() / "dev" / "snd" / "controlC0") << "";
  std::ofstream(tmp.path() / "dev" / "snd" / "pcmC0D0c") << "";  // capture only
  // Neither the control node nor a capture node counts as a card. The playback node, whose name
  // ends in "p", is what changes the answer below.
  EXPECT_FALSE(probeAudio(dev, run).soundCards);
  std::ofstream(tmp.path() / "dev" / "snd" / "pcmC0D0p") << "";
  EXPECT_TRUE(probeAudio(dev, run).soundCards);
  std::filesystem::create_directories(tmp.path() / "run" / "pulse");
  // An ordinary empty file is enough here: the probe goes by the path and needs no server
  // listening behind it.
  std::ofstream(tmp.path() / "run" / "pulse" / "native") << "";
  EXPECT_TRUE(probeAudio(dev, run).soundServer);
  if (pulse) ::setenv("PULSE_SERVER", savedPulse.c_str(), 1);
}

/// A backend that would make sound.
class Speaker final : public AudioBackend {
 public:
  // The answer that tells this backend apart from the silent fallback in the test below.
  bool silent() const override { return false; }
  void setVoiceCount(int) override {}
  void play(int, const ClipPtr&, float, bool) override {}
  void stop(int) override {}
  void setVolume(int, float) override {}
  void playMusic(const ClipPtr&, float, bool) override {}
  void stopMusic() override {}
  void setMusicVolume(float) override {}
};

TEST(AudioDevice, WithoutADeviceTheGamePlaysSilentlyWithOneLine) {
  struct Case {
    const char* what;
    bool quiet;
    AudioProbe probe;
    bool opens;
    // What is expected: whether the opener was called, and whether the backend that came back is
    // silent. `opens` above is an input, the result the opener gives.
    bool tried, silent;
    int lines;
  };
  const AudioProbe none{}, card{false, false, true};
  for (const Case& c : std::vector<Case>{{"headless", true, card, true, false, true, 0},
                                         {"no server, no card", false, none, true, false, true, 1},
                                         {"a card that opens", false, card, true, true, false, 0},
                                         {"a card that does not open", false, card, false, true, true, 1}}) {
    SCOPED_TRACE(c.what);
    log::Capture log;
    bool tried = false;
    // When the opener fails it logs its own line, so a total of one shows that the chooser adds no
    // second. With no server and no card the opener is not called, and the line comes from the
    // chooser.
    auto backend = chooseAudioBackend(c.quiet, c.probe, [&]() -> std::unique_ptr<AudioBackend> {
      tried = true;
      if (!c.opens) {
        log::warn("Audio: could not open the audio device (test); playing silently");
        return nullptr;
      }
      return std::make_unique<Speaker>();
    });
    ASSERT_TRUE(backend);
    EXPECT_EQ(backend->silent(), c.silent);
    EXPECT_EQ(tried, c.tried);
    EXPECT_EQ(log.lines().size(), static_cast<std::size_t>(c.lines));
  }
}

TEST(AudioDevice, ADriverThatCannotOpenGivesOneLineAndSilence) {
  const char* old = std::getenv("SDL_AUDIODRIVER");
  const std::string saved = old ? old : "";
  ::setenv("SDL_AUDIODRIVER", "qm-no-such-driver", 1);
  log::Capture log;
  auto backend =
      chooseAudioBackend(false, probeAudio(), [] { return std::unique_ptr<AudioBackend>(SdlMixerBackend::open()); });
  // The environment is put back before the ASSERTs, which leave the test at once when they fail
  // and would otherwise pass the bad driver on to later tests.
  if (old)
    ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else
    ::unsetenv("SDL_AUDIODRIVER");
  ASSERT_TRUE(backend);
  EXPECT_TRUE(backend->silent());
  // Which path runs depends on the machine: without audio hardware or a server the chooser gives
  // up before trying, otherwise the driver fails to open. Both must end in one line with the same
  // words.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].text.find("playing silently"), std::string::npos) << log.lines()[0].text;
}

}  // namespace
