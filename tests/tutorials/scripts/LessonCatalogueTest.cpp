/*
 * Runs two checks on each lesson in the catalogue, opened by its layout name: nothing its script
 * names may be missing, and three passes in a row must look the same at matching moments. A
 * separate test checks that ids and layout names are unique and that a lookup by id gives back the
 * same lesson object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/tutorials/LessonFixture.h"
#include "tutorials/flow/LessonPlayer.h"

namespace {

class EveryLesson : public lesson_test::LessonFixture, public ::testing::WithParamInterface<std::string> {};

TEST_P(EveryLesson, ItsLayoutHoldsEverythingItsScriptNames) {
  TutorialBase& l = open(GetParam());
  EXPECT_EQ(l.player().missing(), std::vector<std::string>{});
}

TEST_P(EveryLesson, ThreePassesLookAlike) {
  // Frames that divide a pass evenly, so each pass is sampled at the same moments.
  TutorialBase& l = open(GetParam());
  const float pass = l.seq.duration(false);
  const int frames = static_cast<int>(std::lround(pass * 60));
  // A pass of 4.01 s gives 241 frames of about 0.01664 s, so 241 steps end on the pass boundary; a
  // fixed 1/60 s step would drift further with each pass.
  const float step = pass / static_cast<float>(frames);
  // Moments half a sample apart from the passes' ends, which a frame may
  // show from either side.
  std::vector<lesson_test::Snapshot> first;
  int done = 0;
  for (int p = 0; p < 3; ++p)
    for (int k = 0; k < 8; ++k) {
      // With 240 frames the samples fall at frames 15, 45 and so on up to 225, and the second pass
      // begins its own at 255.
      const int at = p * frames + (frames * (2 * k + 1)) / 16;
      for (; done < at; ++done) t.driver.step(step);
      if (p == 0)
        first.push_back(lesson_test::snapshot(l));
      else
        EXPECT_EQ(lesson_test::difference(first[static_cast<std::size_t>(k)], lesson_test::snapshot(l)), "")
            << "pass " << p + 1 << ", " << step * static_cast<float>(at - p * frames) << " s in";
    }
}

std::vector<std::string> layouts() {
  std::vector<std::string> out;
  for (const lesson_script::Lesson* l : lesson_catalogue::all()) out.push_back(l->layout);
  return out;
}

INSTANTIATE_TEST_SUITE_P(Lessons, EveryLesson, ::testing::ValuesIn(layouts()), [](const auto& p) { return p.param; });

TEST(LessonCatalogue, NamesEachLessonOnceAndFindsItByName) {
  std::vector<std::string> ids, names;
  for (const lesson_script::Lesson* l : lesson_catalogue::all()) {
    ids.push_back(l->id);
    names.push_back(l->layout);
    EXPECT_EQ(lesson_catalogue::find(l->id), l);
  }
  std::sort(ids.begin(), ids.end());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
  EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
  // The lookup goes by id, which may differ from the layout name.
  EXPECT_EQ(lesson_catalogue::find("ChargedShotTutorial")->layout, "ChargedShootTutorial");
  EXPECT_EQ(lesson_catalogue::find("NoSuchTutorial"), nullptr);
}

}  // namespace
