/*
 * Connects the runtime's tutorial and level-start hooks to TutorialManager objects. The
 * constructor provides this object under both interfaces and the destructor withdraws it.
 * InitializeInGame has to run before shouldShowTutorial and showTutorial have any effect, since it
 * sets the manager they use.
 */
#include "tutorials/flow/TutorialLinks.h"

#include "board/screen/GameScreen.h"
#include "board/screen/StartGamePopup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tutorials/flow/TutorialManager.h"

namespace {

constexpr const char* kManagerName = "TutorialManager";

// Reuses the manager found under `parent`, so repeated calls for one screen or popup share its
// state; one is created only when none is found.
TutorialManager& managerUnder(engine::GameObject& parent) {
  if (engine::GameObject* existing = parent.find(kManagerName))
    if (auto* m = existing->getComponent<TutorialManager>()) return *m;
  return parent.runtime().createObject(kManagerName, &parent).addComponent<TutorialManager>();
}

}  // namespace

// before_ is fetched before provide puts this object in its place; fetched later it could be this
// object, and the forwarding calls would recurse.
TutorialLinks::TutorialLinks(engine::Runtime& rt) : rt_(rt), before_(rt.provided<LevelStartHooks>()) {
  rt.provide<TutorialHooks>(*this);
  rt.provide<LevelStartHooks>(*this);
}

TutorialLinks::~TutorialLinks() {
  rt_.withdraw<TutorialHooks>(*this);
  rt_.withdraw<LevelStartHooks>(*this);
}

void TutorialLinks::InitializeInGame(int levelNumber) {
  GameScreen* screen = rt_.findFirst<GameScreen>();
  if (!screen) {
    engine::log::error("Tutorial: no game screen for level {}", levelNumber);
    return;
  }
  TutorialManager& m = managerUnder(screen->gameObject());
  inGame_ = engine::Ref<TutorialManager>(&m);
  m.InitializeInGame(levelNumber);
}

bool TutorialLinks::shouldShowTutorial() const {
  const TutorialManager* m = inGame_.get();
  // No manager, or one already destroyed, counts as no tutorial.
  return m && m->shouldShowTutorial;
}

void TutorialLinks::showTutorial(BaseScreen&) {
  if (TutorialManager* m = inGame_.get()) m->showTutorial();
}

void TutorialLinks::InitializeStartGamePopup(int levelNumber, StartGamePopup& popup) {
  managerUnder(popup.gameObject()).InitializeStartGamePopup(levelNumber, popup);
  // The earlier provider still gets its turn, after the tutorial's manager; it may be null.
  if (before_) before_->InitializeStartGamePopup(levelNumber, popup);
}

void TutorialLinks::setupForPGBTutorial(PGBType type, StartGamePopup& popup) {
  managerUnder(popup.gameObject()).setupForPGBTutorial(type);
}

std::optional<int> TutorialLinks::chapterStarsCount() { return before_ ? before_->chapterStarsCount() : std::nullopt; }
