/*
 * Takes screenshots of six lessons at three listed moments each and expects every picture to look
 * drawn. Each row of the table at the end becomes one test, named after its layout.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/Screenshot.h"
#include "tests/tutorials/LessonFixture.h"

namespace {

struct Moments {
  const char* layout;
  std::vector<float> at;  ///< seconds into the second pass
};

// GoogleTest finds this by argument-dependent lookup and prints the layout name instead of the
// struct's raw bytes.
void PrintTo(const Moments& m, std::ostream* os) { *os << m.layout; }

class LessonScreenshots : public lesson_test::LessonFixture, public ::testing::WithParamInterface<Moments> {};

TEST_P(LessonScreenshots, ThreeMomentsOfAPassLookDrawn) {
  TutorialBase& l = open(GetParam().layout);
  const float pass = l.seq.duration(false);
  t.driver.runFor(pass);  // the second pass shows what every later one does
  for (float at : GetParam().at) {
    stepTo(l, at);
    // The moment goes into the name in hundredths of a second, so 1.5 gives
    // lesson_ShootTutorial_150; moments equal to the hundredth would share a name.
    auto shot = engine::testing::takeScreenshot(
        rt(), std::string("lesson_") + GetParam().layout + "_" + std::to_string(static_cast<int>(at * 100)));
    // Ends the test here, so the image of a failed shot is not examined.
    ASSERT_TRUE(shot.ok());
    EXPECT_TRUE(engine::testing::looksDrawn(shot.image));
  }
}

INSTANTIATE_TEST_SUITE_P(Lessons, LessonScreenshots,
                         ::testing::Values(Moments{"ShootTutorial", {1.5f, 3.0f, 5.6f}},
                                           Moments{"ChargedShootTutorial", {2.2f, 5.8f, 7.9f}},
                                           Moments{"ChargedFillTutorial", {4.0f, 8.3f, 9.0f}},
                                           Moments{"SwapBubbleTutorial", {2.6f, 3.9f, 5.0f}},
                                           Moments{"TimerTutorial", {2.8f, 4.6f, 6.9f}},
                                           Moments{"BirdTutorial", {2.5f, 2.9f, 3.5f}}),
                         [](const auto& p) { return std::string(p.param.layout); });

}  // namespace
