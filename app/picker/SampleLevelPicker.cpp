/*
 * Builds a scene that pages through chapters of levels and opens a start popup for the tapped one.
 * build() creates the widgets, hands them to the SampleLevelPicker component and then calls
 * ShowChapter, which replaces the level buttons with those of one chapter. A level button calls
 * PickLevel, which asks the chapter store for the level's chapter and opens a popup or an alert
 * from the answer. The arrows and ShowChapter share chapter_, and the clamp in ShowChapter keeps
 * it in range. Callbacks hold an engine::Ref and test it before use, because the picker may be
 * gone when they run.
 */
#include "app/picker/SampleLevelPicker.h"

#include <algorithm>
#include <string>

#include "board/screen/LevelSource.h"
#include "board/screen/ShippedLevels.h"
#include "board/screen/StartGamePopup.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "foundation/data/PPChapterData.h"
#include "foundation/data/PPLevelData.h"
#include "foundation/ui/AlertPopup.h"
#include "foundation/ui/AnimatedButton.h"
#include "foundation/ui/FoundationScenes.h"
#include "foundation/ui/LayoutKit.h"
#include "meta/chapters/ChapterAssetsManager.h"
#include "meta/chapters/ChapterManager.h"
#include "meta/chapters/ChapterStatusTexts.h"
#include "meta/economy/EconomyLayouts.h"
#include "meta/economy/EconomyScenes.h"
#include "tutorials/flow/HelpWidgets.h"
#include "tutorials/flow/HowToPopup.h"

namespace lk = layout_kit;

void SampleLevelPicker::PickLevel(int level) {
  // Set before anything can fail, so picked() reports the tapped level even when no popup opens.
  picked_ = level;
  // The start popup reads the level from the chapter store's current package,
  // so the level's chapter is asked for first, as the map does.
  ChapterAssetsManager* store = ChapterAssetsManager::Instance();
  if (!store) return;
  engine::Ref<SampleLevelPicker> self(this);
  const int chapter = ChapterManager().getChapterNumberForLevel(level);
  store->getChapterData(chapter, [self, level](EnChapterFetchStatus status, std::shared_ptr<const ChapterData>) {
    SampleLevelPicker* picker = self.get();
    if (!picker) return;
    // The routine takes the Ref and the level as parameters, not captures: parameters are copied
    // into the coroutine's frame, while captures would die with the temporary lambda before the
    // routine resumes.
    if (status == EnChapterFetchStatus::success) {
      // The package becomes current once this answer returns: the popup opens a frame later.
      picker->startRoutine([](engine::Ref<SampleLevelPicker> ref, int n) -> engine::Routine {
        co_await engine::NextFrame{};
        SampleLevelPicker* p = ref.get();
        if (!p) co_return;
        // A chapter can arrive without this level in it, so the level itself is looked up before
        // the start popup is opened.
        if (p->runtime().use<LevelSource>().getLevelInfo(n))
          p->OpenPopup<StartGamePopup>(kStartPopup, [n](StartGamePopup& popup) { popup.LoadLevelData(n); });
        else
          p->OpenPopup<AlertPopup>(kAlertPopup, [](AlertPopup& alert) { alert.SetText(kComingSoon); });
      }(self, level));
      return;
    }
    // A status without an alert text ends the tap silently. The text is copied into the setup
    // callback, which then owns what it shows.
    if (auto text = chapter_status_texts::alertToShow(status))
      picker->OpenPopup<AlertPopup>(kAlertPopup, [t = std::string(*text)](AlertPopup& alert) { alert.SetText(t); });
  });
}

namespace {

constexpr int kColumns = 5;
constexpr engine::Vec2 kButtonSize{180, 170};
// Leaves a gap of 20 between buttons in a row and 30 between rows.
constexpr float kStep = 200;

// Adds up the level counts of the chapters before this one. If chapters 1 and 2 hold 20 levels
// each, chapter 3 starts at 1 + 20 + 20 = 41.
int firstLevelOf(int chapter) {
  int first = 1;
  for (int c = 1; c < chapter; ++c) first += PPChapterData::GetChapterLevelsCount(c);
  return first;
}

void addStars(engine::GameObject& button, int stars) {
  for (int s = 0; s < 3; ++s) {
    engine::ui::Image& img =
        lk::image(button, "Star" + std::to_string(s + 1), s < stars ? "icon_star" : "icon_star_empty",
                  {-48.f + 48.f * static_cast<float>(s), -44}, {44, 44});
    img.raycastTarget = false;
  }
}

}  // namespace

int SampleLevelPicker::chapterCount() {
  const int levels = ShippedLevels::count();
  // A chapter counts as soon as its first level exists: with 45 levels and 20 to a chapter the
  // firsts are 1, 21, 41 and 61, which gives 3.
  int chapters = 0;
  while (firstLevelOf(chapters + 1) <= levels) ++chapters;
  return chapters;
}

void SampleLevelPicker::ShowChapter(int chapter) {
  const int chapters = chapterCount();
  // The upper bound is at least 1 because std::clamp needs low <= high; with no levels the shown
  // chapter is 1.
  chapter_ = std::clamp(chapter, 1, std::max(chapters, 1));
  for (auto& b : levelButtons)
    if (AnimatedButton* button = b.get()) runtime().destroy(button->gameObject());
  levelButtons.clear();
  if (!levelGrid) return;
  const int first = firstLevelOf(chapter_);
  // Cuts the last chapter to the levels that exist: with 45 levels, chapter 3 starts at 41 and
  // gets min(20, 5) = 5 buttons. With none, the result is 0 - 1 + 1 = 0.
  const int count = std::min(PPChapterData::GetChapterLevelsCount(chapter_), ShippedLevels::count() - first + 1);
  if (chapterTitle) chapterTitle->text = "Chapter " + std::to_string(chapter_);
  engine::Ref<SampleLevelPicker> ref(this);
  for (int i = 0; i < count; ++i) {
    const int n = first + i;
    // A short last row is centred.
    const int inRow = std::min(kColumns, count - (i / kColumns) * kColumns);
    // With 7 levels, i = 6 is the second of two in row 1: x = (1 - 0.5) * 200 = 100 and y = -200.
    // A full row spans -400 to 400.
    const float x = (static_cast<float>(i % kColumns) - static_cast<float>(inRow - 1) / 2.f) * kStep;
    const engine::Vec2 at{x, -static_cast<float>(i / kColumns) * kStep};
    AnimatedButton& b =
        lk::button(*levelGrid, "Level" + std::to_string(n), "button_orange", "", at, kButtonSize, [ref, n] {
          if (SampleLevelPicker* p = ref.get()) p->PickLevel(n);
        });
    lk::label(b.gameObject(), "Number", std::to_string(n), {0, 18}, {170, 100},
              {.fontSize = 72, .color = engine::Color::white(), .bold = true});
    addStars(b.gameObject(), PPLevelData::getLevelStars(n));
    levelButtons.emplace_back(&b);
  }
  if (previousChapterButton) previousChapterButton->gameObject().setActive(chapter_ > 1);
  if (nextChapterButton) nextChapterButton->gameObject().setActive(chapter_ < chapters);
}

namespace sample_level_picker {

void build(engine::Runtime& rt) {
  engine::GameObject& canvas = foundation_scenes::createCanvas(rt);
  foundation_scenes::createSoundSystem(rt);
  engine::ui::Image& bg = lk::image(canvas, "Background", "board_background", {0, 0}, {0, 0});
  engine::ui::rectOf(bg.gameObject()).stretchToParent();
  bg.raycastTarget = false;

  auto& screenObj = rt.createObject("LevelScreen");
  auto& picker = screenObj.addComponent<SampleLevelPicker>();
  picker.Canvas = &canvas;
  picker.chapterTitle = &lk::label(canvas, "Title", "", {0, 560}, {700, 140},
                                   {.fontSize = 96, .color = engine::Color::white(), .bold = true});
  picker.levelGrid = &lk::box(canvas, "Levels", {0, 330}, {0, 0});
  engine::Ref<SampleLevelPicker> ref(&picker);
  picker.previousChapterButton =
      &lk::button(canvas, "PreviousChapter", "button_blue", "<", {-420, 560}, {120, 120}, [ref] {
        if (SampleLevelPicker* p = ref.get()) p->ShowChapter(p->shownChapter() - 1);
      });
  picker.nextChapterButton = &lk::button(canvas, "NextChapter", "button_blue", ">", {420, 560}, {120, 120}, [ref] {
    if (SampleLevelPicker* p = ref.get()) p->ShowChapter(p->shownChapter() + 1);
  });
  if (ShippedLevels::count() == 0) {
    engine::log::error("Level picker: no sample levels under the assets");
    lk::label(canvas, "Empty", "No levels found", {0, 0}, {900, 120},
              {.fontSize = 60, .color = engine::Color::white()});
  }
  // The chapter of the last played level, as the map opens.
  const int last = std::max(PPLevelData::getLastPlayedLevel(), 1);
  // Stops at the last chapter that has levels, even if the stored level lies beyond it. With 20
  // levels to a chapter, level 25 opens chapter 2, as 21 <= 25 < 41.
  int chapter = 1;
  while (chapter < SampleLevelPicker::chapterCount() && firstLevelOf(chapter + 1) <= last) ++chapter;
  picker.ShowChapter(chapter);
  // The how-to-play help, as on the map.
  help_widgets::helpButton(canvas, {440, 700}, [ref] {
    if (SampleLevelPicker* p = ref.get()) p->OpenPopup<HowToPopup>(HowToPopup::kPath);
  });
  economy_scenes::addCurrencyBar(rt);
  // Until the map shows it.
  economy_layouts::buildPiggyBankButton(canvas, {-360, -700});
}

}  // namespace sample_level_picker
