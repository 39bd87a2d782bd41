/*
 * Renders the game's sound effects and its music and checks the raw samples, without playing
 * anything. Effects are requested by name and judged on length, loudness and being different from
 * one another, while the music is judged on its length and on how well its end meets its start.
 * The name list here and the library's own list have to be changed together, since their sizes are
 * compared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "foundation/sound/SoundLibrary.h"

using namespace engine;

namespace {

TEST(SoundLibrary, EveryGameSoundRendersShortUnclippedAndDistinct) {
  const char* expected[] = {"Shoot",
                            "ChargeShotReady",
                            "BubblePopSuccess",
                            "BubblePopFail",
                            "ChargeShot",
                            "Sticky",
                            "Aha",
                            "Excellent",
                            "Yeah",
                            "Bomb",
                            "ColorBomb",
                            "HorizontalBomb",
                            "TintBomb",
                            "DirectionalBlast",
                            "FireCrackerLaunch",
                            "FireCrackerBlast",
                            "RainbowBubble",
                            "TapAndBlast",
                            "Beam",
                            "Whoosh1",
                            "BirdJump",
                            "BirdCelebrate",
                            "WinBirds",
                            "Lose",
                            "LevelComplete",
                            "ReachedGoal",
                            "StarProgressBar",
                            "CoinsPopButton",
                            "Star01",
                            "Star02",
                            "Star03",
                            "ILikeIt",
                            "HaveFun",
                            "ButtonClick",
                            "PopupOpen",
                            "PopupClose"};
  // Keyed by the full sample data, so two names that render identical sound collide on insert even
  // though their clips are named differently.
  std::set<std::vector<std::int16_t>> seen;
  for (const char* name : expected) {
    SCOPED_TRACE(name);
    auto clip = sound_library::renderSound(name);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), name);
    EXPECT_GT(clip->lengthSeconds(), 0.03);
    EXPECT_LE(clip->lengthSeconds(), 2.0);
    int peak = 0;
    // Widened to int before abs, because the lowest 16-bit value, -32768, has no positive
    // counterpart in 16 bits.
    for (auto s : clip->samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 8000);   // audible
    EXPECT_LT(peak, 32000);  // headroom: nothing at full scale
    EXPECT_TRUE(seen.insert(clip->samples()).second) << "sounds the same as another";
  }
  // The loop shows that the listed names render. Equal sizes then reveal an effect added to the
  // library but not to this list.
  EXPECT_EQ(sound_library::effectNames().size(), std::size(expected));
  // An unknown name gives an empty result rather than a silent clip.
  EXPECT_FALSE(sound_library::renderSound("NoSuchSound"));
}

TEST(SoundLibrary, MusicLoopsWithoutASeam) {
  AudioClip music = sound_library::renderMusic();
  EXPECT_NEAR(music.lengthSeconds(), 24.0, 1e-9);
  const auto& s = music.samples();
  // The jump from the last sample to the first is no larger than the steps inside the track.
  long maxStep = 0;
  // Differences are taken as long, since two 16-bit samples can lie up to 65535 apart. The largest
  // step between neighbours becomes the measure for the loop point.
  for (std::size_t i = 1; i < s.size(); ++i) maxStep = std::max(maxStep, std::labs(long{s[i]} - s[i - 1]));
  // For example, if the biggest inner step were 900, a jump of 900 from end to start would pass
  // and 901 would fail as an audible click.
  EXPECT_LE(std::labs(long{s.front()} - s.back()), maxStep);
  int peak = 0;
  for (auto v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
  EXPECT_LT(peak, 32000);
}

}  // namespace
