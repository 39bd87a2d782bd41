// The alert texts of the chapter store's answers, spelled as the player sees them.
#include <gtest/gtest.h>

#include "engine/testing/FrameDriver.h"
#include "foundation/data/PPLevelData.h"
#include "meta/chapters/ChapterStatusTexts.h"

using Status = EnChapterFetchStatus;
namespace texts = chapter_status_texts;

TEST(ChapterStatusTexts, EachAnswerHasItsAlertAndComingSoonShowsOnce) {
  engine::testing::TestRuntime t;
  struct Case {
    Status status;
    std::optional<std::string_view> shown;
  };
  // The order of the rows counts: the first comingSoon returns its text and marks it as shown, so
  // the second returns nothing. The cast 9 gets the same text as error.
  const Case cases[] = {
      {Status::success, std::nullopt},
      {Status::fetching, std::nullopt},
      {Status::unableToCheck, "Connect to intenet to check for new content"},
      {Status::internetError, "Connect to internet to download content"},
      {Status::error, "There was an error in loading chapters"},
      {static_cast<Status>(9), "There was an error in loading chapters"},
      {Status::comingSoon, "New levels coming soon"},
      {Status::comingSoon, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(texts::alertToShow(c.status), c.shown) << static_cast<int>(c.status);
  // The mark is kept in the stored progress.
  EXPECT_TRUE(PPLevelData::getComingSoonPopupStatus());
  // alertText ignores the mark and still gives the text; alertToShow is the one that applies the
  // once rule.
  EXPECT_EQ(texts::alertText(Status::comingSoon), "New levels coming soon");
}
