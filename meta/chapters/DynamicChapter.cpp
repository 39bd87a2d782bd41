/*
 * Asks the chapter store for a record and builds the view from it when the answer arrives.
 * fetchAndSetupChapter passes a successful record to chapterDataLoaded, which sets the background,
 * places the pins and then the chest bar, raises the signal and moves the path's end. Template or
 * image members that are not set skip their own part of the view, and the rest is still built.
 */
#include "meta/chapters/DynamicChapter.h"

#include "engine/core/Log.h"
#include "engine/ui/UiObject.h"
#include "meta/chapters/ChapterAssetsManager.h"
#include "meta/chapters/ChapterChestBar.h"
#include "meta/chapters/LevelButton.h"

namespace {

// An instance of `t` under `parent` as its last child, unrotated, scaled,
// and sitting on the anchor point `at` of its parent.
engine::GameObject& place(const engine::Template& t, engine::GameObject& parent, float scale, engine::Vec2 at) {
  engine::GameObject& obj = parent.runtime().instantiate(t, &parent, engine::SiblingPlace::Last);
  auto& tr = obj.transform();
  tr.localEulerAngles = {};
  tr.localScale = {scale, scale, scale};
  auto& rect = engine::ui::rectOf(obj);
  // Both anchors share one point, so the object keeps its own size and, with no offset, follows
  // that point when the parent is resized.
  rect.setAnchors(at, at);
  rect.setAnchoredPosition({0, 0});
  return obj;
}

}  // namespace

void DynamicChapter::fetchAndSetupChapter(
    int newChapterNumber, const GameConfiguration& /*gameConfig*/,
    std::function<void(EnChapterFetchStatus, std::shared_ptr<const ChapterData>)> callbackCompletion) {
  engine::log::info("Loading dynamic chapters {}", newChapterNumber);
  chapterNumber = newChapterNumber;
  // The answer may come after this view is destroyed. The Ref then yields null and building is
  // skipped, but the completion callback still runs.
  engine::Ref<DynamicChapter> self(this);
  ChapterAssetsManager::Instance()->getChapterData(
      newChapterNumber, [self, done = std::move(callbackCompletion)](EnChapterFetchStatus status,
                                                                     std::shared_ptr<const ChapterData> data) {
        DynamicChapter* view = self.get();
        if (view && status == EnChapterFetchStatus::success && data) {
          // Kept before building, so code that runs on ChapterDataLoaded finds `chapter` already
          // set.
          view->chapter = data;
          view->chapterDataLoaded(data);
        }
        if (done) done(status, data);
      });
}

void DynamicChapter::chapterDataLoaded(std::shared_ptr<const ChapterData> data) {
  if (!data) return;
  if (imgBackground) imgBackground->sprite = data->spriteBG;
  if (GOButtonsParent && GOButtonPrefab) {
    for (std::size_t i = 0; i < data->pinTransforms.size(); ++i) {
      engine::GameObject& pin = place(GOButtonPrefab, *GOButtonsParent, kPinScale, data->pinTransforms[i]);
      // Pins number consecutively from the chapter's first level: with startLevel 121, the pin at
      // index 3 gets level 124.
      if (auto* button = pin.getComponent<LevelButton>()) button->levelNumber = data->startLevel + static_cast<int>(i);
    }
    // The content check keeps levels no longer than the pins; a pin is looked up anyway.
    for (std::size_t i = 0; i < data->levels.size(); ++i) {
      // A null entry leaves its pin in place with levelExsists still false.
      if (!data->levels[i]) continue;
      engine::GameObject* pin = getPinNumber(static_cast<int>(i));
      auto* button = pin ? pin->getComponent<LevelButton>() : nullptr;
      if (!button) continue;
      button->levelGoal = data->levels[i]->levelType();
      button->levelExsists = true;
    }
  }
  engine::Vec2 anchor = data->rewardChestData.AnchorLocation;
  // Exactly (0, 0) means "not given"; an anchor with just one zero coordinate is used as it is.
  if (anchor.x == 0 && anchor.y == 0) anchor = kDefaultChestAnchor;
  if (imgBackground && GOChapterRewardChestPrefab) {
    engine::GameObject& bar = place(GOChapterRewardChestPrefab, imgBackground->gameObject(), 1, anchor);
    if (auto* chest = bar.getComponent<ChapterChestBar>())
      chest->setupProgressBar(chapterNumber, data->rewardChestData);
  }
  runtime().signal<ChapterDataLoaded>().emit(*data);
  // Uses the anchor after the default is applied: with (0.5, 0.83) the path ends at (0.5, 0.865).
  if (rectPathEnd) rectPathEnd->setAnchors(anchor + kPathEndAboveChest, anchor + kPathEndAboveChest);
}
