#pragma once
// TutorialManager: decides from the level number whether a tutorial belongs
// to the level that starts (TutorialDecision.h), opens it and hands control
// back when it is dismissed. One sits under the game screen, one under each
// start popup.
//
// In a level:
//   InitializeInGame(n)   the decision; a booster row unlocks its booster
//                         and makes its button unlimited for the level
//   showTutorial()        after the start popups, when shouldShowTutorial:
//     lesson (Generic, SB)  opens it; its close clears shouldShowTutorial,
//                           then GameScreen::completeTutorial starts play
//     booster (IGB)         stage 1: IGBSelection lifts the real button into
//                           a popup. Its first press (the button's unlimited
//                           use, which arms the booster) completes the stage:
//                           the popup closes, the button goes back to the
//                           bar, and 0.5 s later the booster's lesson opens;
//                           its close starts play as above. The stage only
//                           completes while this booster's selection popup
//                           is the one shown, so a later press of an
//                           unlimited button never opens a lesson in play.
// Before a level (the start popup, which stays open underneath):
//   setupForPGBTutorial(t) for each toggle taught on the level: stores the
//                          booster unlocked and opens PGBSelectionTutorial for
//                          `t`, chosen when it is asked for (two toggles on
//                          one level get one popup each, each for its own).
// A lesson whose layout is missing is logged and play starts at once.
// Nothing is stored about a shown in-game tutorial: a retry shows it again.
// Main thread only.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "tutorials/flow/TutorialDecision.h"

class BaseScreen;
class Popup;
class GameScreen;
class StartGamePopup;
struct GameConfiguration;

class TutorialManager : public engine::Component {
 public:
  /// Seconds between the first stage's end and the booster's lesson.
  static constexpr float kStage2DelaySeconds = 0.5f;
  static constexpr const char* kIGBSelectionPath = "Popups/Tutorials/IGBSelectionTutorial";
  static constexpr const char* kPGBSelectionPath = "Popups/Tutorials/PGBSelectionTutorial";

  engine::Ref<BaseScreen> baseScreen;
  engine::Ref<GameScreen> gameScreen;
  engine::Ref<StartGamePopup> startGamePopup;
  /// The configuration: the game screen's in a level, else the shipped one.
  const GameConfiguration* gameConfig = nullptr;
  int levelNumber = 0;
  bool shouldShowTutorial = false;
  EnTutType currentTutorialType = EnTutType::InGame;
  EnTutIngameType inGameTutorialType = EnTutIngameType::Generic;
  /// The booster of a booster tutorial (IGBBubbleType or PGBType value).
  int currentIndex = 0;
  std::string tutorialPopupName;

  void InitializeInGame(int level);
  void checkForIngameTutorial();
  void InitializeStartGamePopup(int level, StartGamePopup& popup);
  void setupForIGBTutorial(IGBBubbleType type);
  void setupForPGBTutorial(PGBType type);
  void showTutorial();
  void completeIGBTutorialStage1();
  void startStage2();

  /// The first stage's popup is up for the booster being taught.
  bool stage1Showing() const { return stage1Showing_; }

 protected:
  void awake() override;
  void start() override;

 private:
  const GameConfiguration& config() const;
  BaseScreen* screen() const;
  /// Opens the lesson at `path` with the close listener; false (logged) when no layout is there.
  bool openLesson(BaseScreen& s, const std::string& path);
  void listenForClose(Popup& lesson);
  void finish();
  engine::Routine stage2(int booster);

  bool stage1Showing_ = false;
  std::size_t buttonIndex_ = 0;
};
