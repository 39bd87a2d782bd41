#pragma once
// A chapter view built from its content: the background, one pin per anchor
// of `pinTransforms` (a LevelButton told its level, goal kind and whether the
// level exists) and the chest bar, above which the marker's path ends.
//
//   chapter.fetchAndSetupChapter(7, config, [](EnChapterFetchStatus s, auto data) { ... });
//
// Every answer of the chapter store reaches the completion callback, notices
// included; the view is built on `success` only. Main thread only.
#include <functional>
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "foundation/events/GameConfiguration.h"
#include "meta/chapters/Chapter.h"
#include "meta/chapters/ChapterData.h"

class DynamicChapter : public Chapter {
 public:
  /// The chest bar's anchor when the content gives (0, 0).
  static constexpr engine::Vec2 kDefaultChestAnchor{0.5f, 0.83f};
  /// The path ends this far above the chest bar's anchor.
  static constexpr engine::Vec2 kPathEndAboveChest{0, 0.035f};
  static constexpr float kPinScale = 0.8f;

  engine::ui::Image* imgBackground = nullptr;
  int chapterNumber = 0;
  std::shared_ptr<const ChapterData> chapter;
  /// The pin template; its object carries a LevelButton.
  engine::Template GOButtonPrefab;
  /// The chest bar template; its object carries a ChapterChestBar.
  engine::Template GOChapterRewardChestPrefab;

  /// Raised when a view has built itself from a chapter's record (per runtime:
  /// `runtime().signal<DynamicChapter::ChapterDataLoaded>()`).
  struct ChapterDataLoaded : engine::Event<const ChapterData&> {};

  void fetchAndSetupChapter(
      int newChapterNumber, const GameConfiguration& gameConfig,
      std::function<void(EnChapterFetchStatus, std::shared_ptr<const ChapterData>)> callbackCompletion);
  void chapterDataLoaded(std::shared_ptr<const ChapterData> data);
};
