#pragma once
// The tutorial controller as the game screen drives it: an interface slot of
// the runtime (`rt.use<TutorialHooks>()`). The tutorials provide it; the
// default finds no tutorial due on any level. Main thread only.
#include <memory>

class BaseScreen;
namespace engine {
class Runtime;
}

class TutorialHooks {
 public:
  virtual ~TutorialHooks() = default;
  /// The level is being built; the controller decides whether a tutorial is due.
  virtual void InitializeInGame(int levelNumber) = 0;
  /// A tutorial is due on the level being played.
  virtual bool shouldShowTutorial() const = 0;
  /// Shows the due tutorial on `screen`; its closing calls GameScreen::completeTutorial.
  virtual void showTutorial(BaseScreen& screen) = 0;
  /// The slot's default: no tutorial is due.
  static std::unique_ptr<TutorialHooks> makeDefault(engine::Runtime& rt);
};
