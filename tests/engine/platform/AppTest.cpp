/*
 * Drives a headless app for a few frames, then checks the frame count, clock, number of presented
 * pictures and quit notifications.
 */
#include <gtest/gtest.h>

#include "engine/platform/App.h"
#include "engine/platform/HeadlessBackend.h"

using namespace engine;

namespace {

// Counts into an int owned by the test, so the total can still be read after the app has closed.
class QuitRecorder : public Component {
 public:
  int* quits;
  explicit QuitRecorder(int* q) : quits(q) {}
  void onApplicationQuit() override { ++*quits; }
};

TEST(App, HeadlessRunsFixedStepsAndShutsDownOnClose) {
  platform::AppConfig cfg;
  cfg.headless = true;
  cfg.headlessSize = {90, 160};
  platform::App app(cfg);
  ASSERT_TRUE(app.headless());
  int quits = 0, quitHooks = 0;
  app.runtime().createObject("rec").addComponent<QuitRecorder>(&quits);
  auto hook = app.runtime().onPhase(FramePhase::Quit, [&](float) { ++quitHooks; });
  app.runHeadlessFrames(3);
  EXPECT_EQ(app.runtime().time().frameCount, 3u);
  // Three fixed steps of 1/60 s add up to 0.05 s.
  EXPECT_NEAR(app.runtime().time().time, 3.0 / 60, 1e-6);
  EXPECT_EQ(app.render().presentCount(), 1u) << "an unchanged picture is presented once";
  app.runtime().requestQuit();
  app.runHeadlessFrames(5);
  EXPECT_EQ(app.runtime().time().frameCount, 3u) << "no frames after quit is requested";
  app.close();
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(quitHooks, 1);
  app.close();  // idempotent
}

}  // namespace
