#pragma once
// SampleLevelPicker: the "LevelScreen" scene while the chapter map does not
// exist yet: the levels of one chapter, a button each with its stored stars,
// and arrows to the chapters before and after (every chapter whose level
// files are there). It opens on the chapter of the last played level. A tap
// asks the chapter store for the level's chapter (downloading it when it is
// one of the store's), then opens the level's start popup, as a pin of the
// map does: its Play starts the level when the player may play (else the
// lives popup opens). A chapter the store cannot give shows its alert text;
// a chapter without the level says "Coming Soon". A pulsing help button
// opens the how-to-play popup.
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "foundation/ui/BaseScreen.h"

class AnimatedButton;
namespace engine::ui {
class Text;
}

class SampleLevelPicker : public BaseScreen {
 public:
  static constexpr const char* kStartPopup = "Popups/StartGamePopup";
  static constexpr const char* kAlertPopup = "Popups/AlertPopup";
  static constexpr const char* kComingSoon = "Coming Soon";

  /// The level buttons of the shown chapter, its first level first.
  std::vector<engine::Ref<AnimatedButton>> levelButtons;
  engine::Ref<AnimatedButton> previousChapterButton, nextChapterButton;
  /// Where the level buttons go and the chapter's title (set by build()).
  engine::GameObject* levelGrid = nullptr;
  engine::ui::Text* chapterTitle = nullptr;

  /// A level button was tapped.
  void PickLevel(int level);
  /// The level that was picked last (0: none yet).
  int picked() const { return picked_; }

  /// Shows the levels of `chapter` (kept within the chapters whose levels exist).
  void ShowChapter(int chapter);
  int shownChapter() const { return chapter_; }
  /// Chapters with level files, counted from the first without a gap.
  static int chapterCount();

 private:
  int picked_ = 0;
  int chapter_ = 0;
};

namespace sample_level_picker {

/// Builds the picker scene: canvas, background, title, level grid, currency bar.
void build(engine::Runtime& rt);

}  // namespace sample_level_picker
