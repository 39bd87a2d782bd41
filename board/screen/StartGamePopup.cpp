/*
 * Prepares one attempt at a level and acts on the player's choice to play or close. LoadLevelData
 * has to run first: it fetches level_, without which Play does nothing, and writes the booster
 * states and bubble colours to the preferences. Play turns the switched-on toggles into stored
 * states, spends those boosters and starts the scene transition. popupType decides where closing
 * leads.
 */
#include "board/screen/StartGamePopup.h"

#include <string>
#include <vector>

#include "board/boosters/ButtonPGB.h"
#include "board/logic/LevelGoals.h"
#include "board/model/LevelInfo.h"
#include "board/screen/AdCoinsOffer.h"
#include "board/screen/LevelFlowAnalytics.h"
#include "board/screen/LevelPopupRules.h"
#include "board/screen/LevelSource.h"
#include "board/screen/LevelStartHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/Store.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/data/PPBoosterData.h"
#include "foundation/data/PPChapterData.h"
#include "foundation/data/PPLevelData.h"
#include "foundation/data/PPLivesData.h"
#include "foundation/events/ListShuffle.h"
#include "foundation/ui/BaseScreen.h"
#include "foundation/ui/ScreenTransition.h"

namespace {

constexpr std::array<PGBType, 3> kPGBOrder{PGBType::ExtraBubbles, PGBType::SuperSwap, PGBType::ChargeFill};

}  // namespace

void StartGamePopup::LoadLevelData(int levelNum) {
  BaseScreen* screen = ParentScreen.get();
  for (auto& b : buttonsPGB)
    if (b && screen) b->initialize(*screen, levelNum);
  // Cleared by type and not through the buttons, so a state left at 1 by an earlier attempt goes
  // back to 0 even where a button is missing.
  for (PGBType t : kPGBOrder) engine::prefs().setInt(level_popup_rules::pgbStateKey(t), 0);

  numLevel = levelNum;
  // During this call numLevel is already the new level, but level_ still holds the previous
  // definition, or null on the first load.
  runtime().use<LevelStartHooks>().InitializeStartGamePopup(levelNum, *this);
  if (levelText) levelText->text = "Level " + std::to_string(levelNum);

  const int stored = PPLevelData::getLevelStars(levelNum);
  for (int i = 0; i < 3 && i < stored; ++i)
    if (starImages[static_cast<std::size_t>(i)])
      starImages[static_cast<std::size_t>(i)]->sprite = enabledStarSprites[static_cast<std::size_t>(i)];

  level_ = runtime().use<LevelSource>().getLevelInfo(levelNum);
  if (!level_) {
    engine::log::error("Start popup: no definition of level {}; it cannot be played", levelNum);
    showMissingLevel();
    return;
  }
  // Brings back what showMissingLevel hides, in case the popup was last loaded for a level without
  // a definition.
  if (playButton) playButton->setActive(true);
  if (GOBoosters) GOBoosters->setActive(true);
  if (objectiveText) objectiveText->gameObject().setActive(true);
  if (missingLevelText) missingLevelText->gameObject().setActive(false);

  // Shuffles a copy, because the definition is const and shared with its source.
  std::vector<ColorBubbleType> colours = level_->AvailableColors;
  ListShuffle::Shuffle(colours);
  // The count tells which colour keys are current: after a level with five colours, one with three
  // rewrites keys 0 to 2 and leaves 3 and 4 with old values.
  engine::prefs().setInt("num_available_colors", static_cast<int>(colours.size()));
  for (std::size_t i = 0; i < colours.size(); ++i)
    engine::prefs().setInt("available_colors_" + std::to_string(i), static_cast<int>(colours[i]));

  if (!level_->Goals.empty() && level_->Goals.front()) {
    const LevelGoal& goal = *level_->Goals.front();
    if (objectiveText) objectiveText->text = LevelGoals::objectiveDescription(goal);
    // A type beyond the sprite array fails the bound check below and leaves the picture as it was;
    // a negative one would become a huge index and fail too.
    const auto kind = static_cast<std::size_t>(goal.GetLevelType());
    if (imageObjective && kind < spritesObjectives.size()) {
      imageObjective->sprite = spritesObjectives[kind];
      imageObjective->gameObject().setActive(true);
    }
  }

  for (auto& b : buttonsPGB)
    if (b && b->isTutorialLevel()) runtime().use<LevelStartHooks>().setupForPGBTutorial(b->type, *this);
}

// With no text of its own for the message, the objective text carries it and so has to stay
// visible.
void StartGamePopup::showMissingLevel() {
  if (missingLevelText) {
    missingLevelText->text = kMissingLevelText;
    missingLevelText->gameObject().setActive(true);
    if (objectiveText) objectiveText->gameObject().setActive(false);
  } else if (objectiveText) {
    objectiveText->text = kMissingLevelText;
  }
  if (imageObjective) imageObjective->gameObject().setActive(false);
  if (playButton) playButton->setActive(false);
  if (GOBoosters) GOBoosters->setActive(false);
}

void StartGamePopup::setupForRetry() {
  popupType = ObjectivePopupType::Retry;
  if (buttonText) buttonText->text = "Retry";
}

void StartGamePopup::OnPlayButtonPressed() {
  if (!level_) {
    engine::log::warn("Start popup: level {} has no definition; Play ignored", numLevel);
    return;
  }
  if (leaving_) return;
  // Checked before anything is spent or leaving_ is set, so the player can press Play again after
  // the lives popup without having lost a booster.
  if (!PPLivesData::hasLifeToPlay()) {
    if (BaseScreen* screen = ParentScreen.get()) screen->OpenPopup<Popup>(kBuyLivesPopupPath);
    return;
  }
  for (auto& b : buttonsPGB) {
    if (!b || !b->isActive) continue;
    // Toggles that are off are skipped and keep the 0 that LoadLevelData stored.
    engine::prefs().setInt(level_popup_rules::pgbStateKey(b->type), 1);
    PPBoosterData::setPGBCount(b->type, PPBoosterData::getPGBCount(b->type) - 1);
  }
  // From here a second press returns early, so boosters are not spent twice and the start is not
  // reported twice while the scene changes.
  leaving_ = true;
  PPLevelData::setLastPlayedLevel(numLevel);
  runtime().use<LevelFlowAnalytics>().trackLevelStarted(numLevel);
  // An empty answer leaves the stored total untouched.
  if (const auto stars = runtime().use<LevelStartHooks>().chapterStarsCount())
    PPChapterData::setTotalStarsCount(*stars);
  if (ScreenTransition* t = transition.get()) t->PerformTransition();
}

void StartGamePopup::onCloseButtonPressed() {
  engine::log::info("CLose button pressed");
  if (popupType == ObjectivePopupType::Retry) {
    if (ScreenTransition* t = transition.get()) {
      // Replaces the scene set in the layout, which is the one Play leaves for. Without a
      // transition, a retry popup just closes like a start popup.
      t->Scene = "LevelScreen";
      t->PerformTransition();
      return;
    }
  }
  Close();
}
