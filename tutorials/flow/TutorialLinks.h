#pragma once
// The tutorial controllers as the game screen and the start popup reach them:
// the runtime's TutorialHooks and LevelStartHooks. A service of the runtime:
// made, it provides both for the runtime's life.
//
// The game screen's controller is a TutorialManager on a child of the game
// screen, made when the level is built; a start popup's is one on a child of
// the popup, made when the popup is filled. What the start hooks answer
// beyond the tutorials (the chapter's stars) comes from the start hooks
// provided before, if any. Main thread only.
#include <optional>

#include "board/screen/LevelStartHooks.h"
#include "board/screen/TutorialHooks.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

class TutorialManager;

class TutorialLinks : public engine::Service, public TutorialHooks, public LevelStartHooks {
 public:
  explicit TutorialLinks(engine::Runtime& rt);
  ~TutorialLinks() override;

  void InitializeInGame(int levelNumber) override;
  bool shouldShowTutorial() const override;
  void showTutorial(BaseScreen& screen) override;

  void InitializeStartGamePopup(int levelNumber, StartGamePopup& popup) override;
  void setupForPGBTutorial(PGBType type, StartGamePopup& popup) override;
  std::optional<int> chapterStarsCount() override;

  /// The game screen's controller of the level being played, or null.
  TutorialManager* inGame() const { return inGame_.get(); }
  const char* name() const override { return "tutorial links"; }

 private:
  engine::Runtime& rt_;
  LevelStartHooks* before_;
  engine::Ref<TutorialManager> inGame_;
};
