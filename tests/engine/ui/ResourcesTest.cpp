/*
 * Checks when asynchronous template loads finish: on a later frame step, not in the call or the
 * frame that made them. Requests are made outside a frame, late in a frame and early in one, and
 * the driver is stepped one frame at a time to see when each completes. A path that was not
 * registered must also finish, but as a failure.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/testing/FrameDriver.h"
#include "engine/ui/Resources.h"

namespace engine::ui {
namespace {

TEST(UiResources, ReadyOnALaterFrameNeverTheSame) {
  engine::testing::TestRuntime t;
  auto& res = t.runtime.service<Resources>();
  res.add("Popups/AlertPopup", Template{"AlertPopup", [](GameObject&) {}});
  std::shared_ptr<const LoadRequest> early = res.loadAsync("Popups/AlertPopup");  // outside a frame
  std::shared_ptr<const LoadRequest> inFrame;
  // Starts as true so the check fails if the hook never runs.
  bool doneInSameFrame = true;
  // A request made during a frame's Render phase (after the Input hooks).
  auto hook = t.runtime.onPhase(FramePhase::Render, [&](float) {
    // The hook may run in both steps, so the guard keeps the first request instead of replacing it
    // with a newer one.
    if (!inFrame) {
      inFrame = res.loadAsync("Popups/AlertPopup");
      doneInSameFrame = inFrame->isDone();
    }
  });
  EXPECT_FALSE(early->isDone());
  t.driver.step();
  EXPECT_TRUE(early->succeeded());
  ASSERT_TRUE(inFrame);
  EXPECT_FALSE(doneInSameFrame);
  EXPECT_FALSE(inFrame->isDone());
  t.driver.step();
  EXPECT_TRUE(inFrame->succeeded());
  ASSERT_NE(inFrame->asset(), nullptr);
  EXPECT_EQ(inFrame->asset()->name, "AlertPopup");
}

TEST(UiResources, RequestMadeInEarlyInputHookStillWaits) {
  engine::testing::TestRuntime t;
  auto& res = t.runtime.service<Resources>();
  res.add("Popups/Tutorials/Intro", Template{"Intro", [](GameObject&) {}});
  std::shared_ptr<const LoadRequest> req;
  auto hook = t.runtime.onPhase(
      FramePhase::Input,
      [&](float) {
        // Made at order -5000, the request is already pending when later Input hooks run, so
        // completing whatever is pending there would finish it too soon.
        if (!req) req = res.loadAsync("Popups/Tutorials/Intro");
      },
      -5000);
  t.driver.step();
  ASSERT_TRUE(req);
  EXPECT_FALSE(req->isDone());
  t.driver.step();
  EXPECT_TRUE(req->succeeded());
}

TEST(UiResources, UnknownPathFailsWithLogLine) {
  engine::testing::TestRuntime t;
  log::Capture cap;
  auto req = t.runtime.service<Resources>().loadAsync("Popups/Missing");
  t.driver.step();
  // Done and succeeded are separate: a caller that waits for isDone() is not left hanging by a bad
  // path, but must check the result before using asset().
  EXPECT_TRUE(req->isDone());
  EXPECT_FALSE(req->succeeded());
  EXPECT_EQ(req->asset(), nullptr);
  EXPECT_TRUE(cap.contains("Popups/Missing"));
}

}  // namespace
}  // namespace engine::ui
