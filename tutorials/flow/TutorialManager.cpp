/*
 * Carries a tutorial from the decision to its dismissal. In a level, InitializeInGame comes first:
 * it stores the screen, level and mode and lets td::decide choose, and showTutorial then opens
 * either a lesson or the booster selection popup. A booster goes on through
 * completeIGBTutorialStage1 and stage2 to its lesson, and finish hands control back to the game
 * screen. Before a level, InitializeStartGamePopup sets the mode that setupForPGBTutorial relies
 * on. Callbacks hold an engine::Ref and test it, so they do nothing for a controller that is gone.
 */
#include "tutorials/flow/TutorialManager.h"

#include "board/boosters/ButtonPGB.h"
#include "board/boosters/InGameBoosterButton.h"
#include "board/boosters/InGameBoostersWidget.h"
#include "board/screen/GameScreen.h"
#include "board/screen/StartGamePopup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Resources.h"
#include "engine/ui/UiObject.h"
#include "foundation/data/PPBoosterData.h"
#include "foundation/events/GameConfiguration.h"
#include "foundation/ui/BaseScreen.h"
#include "tutorials/flow/IGBSelection.h"
#include "tutorials/flow/PGBSelectionTutorial.h"

namespace td = tutorial_decision;

void TutorialManager::awake() {
  // Set by its creator before the first frame; looked up again then.
  if (engine::GameObject* parent = gameObject().parent())
    if (auto* s = parent->getComponent<BaseScreen>()) baseScreen = engine::Ref<BaseScreen>(s);
}

void TutorialManager::start() {
  // Only a screen found on the parent replaces baseScreen, so one set by InitializeStartGamePopup
  // stays when the parent has none.
  if (engine::GameObject* parent = gameObject().parent())
    if (auto* s = parent->getComponent<BaseScreen>()) baseScreen = engine::Ref<BaseScreen>(s);
}

const GameConfiguration& TutorialManager::config() const {
  return gameConfig ? *gameConfig : GameConfiguration::Shipped();
}

BaseScreen* TutorialManager::screen() const {
  if (BaseScreen* s = baseScreen.get()) return s;
  return gameScreen.get();
}

// ---- the decision ------------------------------------------------------------------------

void TutorialManager::InitializeInGame(int level) {
  if (engine::GameObject* parent = gameObject().parent())
    if (auto* g = parent->getComponent<GameScreen>()) {
      gameScreen = engine::Ref<GameScreen>(g);
      // A configuration already set wins over the screen's; if both are null, config() falls back
      // to the shipped one.
      if (!gameConfig) gameConfig = g->GameConfig;
    }
  levelNumber = level;
  currentTutorialType = EnTutType::InGame;
  checkForIngameTutorial();
}

void TutorialManager::checkForIngameTutorial() {
  const GameConfiguration& c = config();
  const td::Decision d = td::decide(c, levelNumber);
  engine::log::info("Level number {} Tutorial level {}", levelNumber, c.tutorialChargedShoot);
  if (!d.shouldShowTutorial) return;
  shouldShowTutorial = true;
  // Every booster row keeps its unlock and its unlimited button; the last row decides.
  for (IGBBubbleType b : d.boosters) setupForIGBTutorial(b);
  // This has to follow the loop, because setupForIGBTutorial sets inGameTutorialType to IGB and
  // currentIndex to its own booster each time. With two boosters and kind IGB the second is
  // taught; with kind Generic both are still unlocked, but the type set here makes showTutorial
  // open d.popup.
  if (d.kind != EnTutIngameType::IGB) {
    inGameTutorialType = d.kind;
    tutorialPopupName = d.popup;
  }
}

void TutorialManager::setupForIGBTutorial(IGBBubbleType type) {
  PPBoosterData::setIGBUnlocked(type);
  // Type and index are set before the button is looked up, so without a button the level still
  // counts as a booster tutorial, and showTutorial's callback closes the popup and calls finish.
  inGameTutorialType = EnTutIngameType::IGB;
  currentIndex = static_cast<int>(type);
  GameScreen* g = gameScreen.get();
  InGameBoosterButton* button = g && g->inGameBoostersWidget ? g->inGameBoostersWidget->button(type) : nullptr;
  if (!button) {
    engine::log::error("Tutorial: no booster bar button for {}", EnumName(type));
    return;
  }
  button->setupForTutorialLevel();
  button->onTutorialStage1Complete = [self = engine::Ref<TutorialManager>(this)] {
    if (TutorialManager* m = self.get()) m->completeIGBTutorialStage1();
  };
}

void TutorialManager::InitializeStartGamePopup(int level, StartGamePopup& popup) {
  if (BaseScreen* s = popup.ParentScreen.get())
    baseScreen = engine::Ref<BaseScreen>(s);
  else if (auto* found = runtime().findFirst<BaseScreen>())
    baseScreen = engine::Ref<BaseScreen>(found);
  startGamePopup = engine::Ref<StartGamePopup>(&popup);
  levelNumber = level;
  // showTutorial branches on this, so it must be set before setupForPGBTutorial; the default
  // InGame would lead to the in-game path.
  currentTutorialType = EnTutType::PreGame;
}

void TutorialManager::setupForPGBTutorial(PGBType type) {
  PPBoosterData::setPGBUnlocked(type);
  currentIndex = static_cast<int>(type);
  showTutorial();
}

// ---- opening -------------------------------------------------------------------------------

bool TutorialManager::openLesson(BaseScreen& s, const std::string& path) {
  if (!runtime().service<engine::ui::Resources>().contains(path)) {
    engine::log::error("Tutorial: no lesson at '{}'; play starts", path);
    return false;
  }
  engine::Ref<TutorialManager> self(this);
  s.OpenPopup<Popup>(path, [self](Popup& lesson) {
    if (TutorialManager* m = self.get()) m->listenForClose(lesson);
  });
  return true;
}

void TutorialManager::listenForClose(Popup& lesson) {
  engine::Ref<TutorialManager> self(this);
  lesson.own(lesson.OnClose.connect([self] {
    if (TutorialManager* m = self.get()) m->finish();
  }));
}

// Reached when a lesson closes or could not be opened. The flag falls first, so completeTutorial
// already finds it false; without a game screen only the flag changes.
void TutorialManager::finish() {
  shouldShowTutorial = false;
  if (GameScreen* g = gameScreen.get()) g->completeTutorial();
}

void TutorialManager::showTutorial() {
  BaseScreen* s = screen();
  if (!s) {
    engine::log::error("Tutorial: no screen to open the tutorial of level {} on", levelNumber);
    return;
  }
  engine::Ref<TutorialManager> self(this);
  const int index = currentIndex;  // this call's booster, whatever later calls set
  if (currentTutorialType == EnTutType::PreGame) {
    engine::Ref<StartGamePopup> start = startGamePopup;
    s->OpenPopup<PGBSelectionTutorial>(kPGBSelectionPath, [start, index](PGBSelectionTutorial& p) {
      StartGamePopup* sp = start.get();
      ButtonPGB* toggle =
          sp && index >= 0 && index < 3 ? sp->buttonsPGB[static_cast<std::size_t>(index)].get() : nullptr;
      // No finish here, unlike in a level: the start popup is still open underneath and no play is
      // waiting for this tutorial.
      if (!toggle) {
        engine::log::error("Tutorial: the start popup has no toggle {}", index);
        p.Close();
        return;
      }
      p.setupForPGBType(index, toggle->gameObject());
    });
    return;
  }
  if (inGameTutorialType != EnTutIngameType::IGB) {
    if (!openLesson(*s, tutorialPopupName)) finish();
    return;
  }
  s->OpenPopup<IGBSelection>(kIGBSelectionPath, [self, index](IGBSelection& p) {
    TutorialManager* m = self.get();
    GameScreen* g = m ? m->gameScreen.get() : nullptr;
    InGameBoosterButton* button = g && g->inGameBoostersWidget && index >= 0 && index < 6
                                      ? g->inGameBoostersWidget->button(static_cast<IGBBubbleType>(index))
                                      : nullptr;
    if (!button) {
      engine::log::error("Tutorial: no booster bar button {}; play starts", index);
      p.Close();
      if (m) m->finish();
      return;
    }
    // Read before setupForIGBType lifts the button out of the bar; afterwards its sibling index
    // would no longer be its place there.
    m->buttonIndex_ = button->gameObject().siblingIndex();
    m->stage1Showing_ = true;
    p.setupForIGBType(index, button->gameObject());
  });
}

// ---- the booster's two stages -----------------------------------------------------------------

void TutorialManager::completeIGBTutorialStage1() {
  if (inGameTutorialType != EnTutIngameType::IGB || !shouldShowTutorial || !stage1Showing_) {
    engine::log::info("Tutorial: an unlimited booster was used outside its tutorial's first stage");
    return;
  }
  // Cleared before anything else, so a second press of the unlimited button stops at the check
  // above instead of starting another stage 2. Closing the selection popup does not call finish,
  // as listenForClose is attached to lessons only.
  stage1Showing_ = false;
  if (BaseScreen* s = screen()) s->CloseCurrentPopup();
  GameScreen* g = gameScreen.get();
  InGameBoosterButton* button = g && g->inGameBoostersWidget
                                    ? g->inGameBoostersWidget->button(static_cast<IGBBubbleType>(currentIndex))
                                    : nullptr;
  if (button) {
    engine::ui::setParentKeepingPlace(button->gameObject(), g->inGameBoostersWidget->gameObject());
    // Restores the order of the bar: a button that stood at index 2 goes back to 2, whatever place
    // the new parent gave it.
    button->gameObject().setSiblingIndex(buttonIndex_);
  }
  startStage2();
}

void TutorialManager::startStage2() { startRoutine(stage2(currentIndex)); }

engine::Routine TutorialManager::stage2(int booster) {
  co_await engine::WaitSeconds{kStage2DelaySeconds};
  const std::string path = td::stage2Popup(booster);
  // Looked up after the wait, since the screen may have gone in the meantime. Any failure here
  // ends in finish, so the level does not stay held by a lesson that never opened.
  BaseScreen* s = screen();
  if (path.empty() || !s || !openLesson(*s, path)) finish();
}
