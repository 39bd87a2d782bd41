#pragma once
// What a chapter view needs of its chest bar: the bar's template carries a
// component of this kind (the chapter's reward chests), set up once the view
// has placed it.
#include "engine/core/Component.h"
#include "meta/chapters/ChapterData.h"

class ChapterChestBar : public engine::Component {
 public:
  virtual void setupProgressBar(int chapterNumber, const ChapterData::RewardChestData& rewardChestData) = 0;
};
