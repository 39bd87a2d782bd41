/*
 * Fills the objective popup from a level's first goal and handles how the short popups end, by
 * timer or by button.
 */
#include "board/screen/ShortPopups.h"

#include "board/logic/GameLogic.h"
#include "board/logic/LevelGoals.h"
#include "board/model/LevelInfo.h"
#include "board/screen/LevelPopupHost.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/events/AnimationConstants.h"

void LevelObjectivePopup::SetGoals(const LevelInfo& levelInfo) {
  if (levelInfo.Goals.empty() || !levelInfo.Goals.front()) return;
  const LevelGoal& goal = *levelInfo.Goals.front();
  if (txtObjectiveDescription) txtObjectiveDescription->text = LevelGoals::objectiveDescription(goal);
  if (txtObjectiveHeader) txtObjectiveHeader->text = LevelGoals::objectiveHeader(goal);
  // The goal's type doubles as the index of its picture; a type beyond the array leaves the
  // picture as it was.
  const auto kind = static_cast<std::size_t>(goal.GetLevelType());
  if (imageObjective && kind < spritesObjectives.size()) imageObjective->sprite = spritesObjectives[kind];
}

void LevelObjectivePopup::onPopupStart() {
  invoke(AnimationConstants::popupDurationLevelObjective, [this] { Close(); });
}

void FirstAttemptPopup::onPopupStart() {
  invoke(AnimationConstants::popupDurationFirstAttempt, [this] {
    // The popup may already be closing when the timer fires; play is then not started from here.
    if (closing()) return;
    Close();
    if (LevelPopupHost* host = levelHostOf(*this)) host->popupGameLogic().StartGame();
  });
}

void RetryPopup::TryAgain() {
  if (closing()) return;
  // The copy stays callable whatever closing does to this popup's members.
  auto callback = retryCallback;
  Close();
  if (callback) callback();
}
