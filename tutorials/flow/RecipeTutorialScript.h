#pragma once
// RecipeTutorialScript: the recipe book's introduction on the level map, a
// step of the map's animation queue. A guided scene that moves on only at the
// player's taps:
//   created      the book at scale 0; "CanvasTop" hidden (when there is one)
//   book enters  WAIT 0.5; it bounces to scale 1 (0.4 s); the open button and
//                a tapping hint show, the hint repeating while it is wanted
//   open         the hint stops after its pass; WAIT 0.2; the recipe page and
//                the chef's thought bubble show
//   tap anywhere the thought bubble and the chef go, the dark cover shows and
//                the hint moves to the page's close button (447, 866, turned
//                -90 degrees), repeating until the popup closes
//   page closed  the hint and the page go, "CanvasTop" shows again; WAIT 0.2;
//                the book flies to the map's recipe-book button and shrinks
//                to 0.1 (0.5 s, constant speed); then the book hides, the
//                button shows and the popup closes; 1 s later the queue step
//                is reported done (even though the popup is gone)
// The book flies to where the recipe-book button really is, whatever the
// window's shape; without a button it flies to (383, -846). Nothing is
// stored. Main thread only.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Sequence.h"
#include "foundation/ui/Popup.h"

class BaseScreen;

class RecipeTutorialScript : public Popup {
 public:
  static constexpr const char* kPath = "Popups/Tutorials/RecipeTutorial";
  static constexpr float kDoneDelaySeconds = 1;

  engine::Ref<engine::GameObject> GORecipeBook, GOOpenButton, GOTapAnim, GORecipePopup, GOThoughtBubble, GOChef,
      GOBlackCover;
  /// The tap hint's hand and ring.
  engine::Ref<engine::GameObject> GOHand2, GOTouch2;
  bool isAnimatingHandTap = false;
  engine::Ref<engine::GameObject> TopCanvas;
  engine::tween::Sequence seqTapAnim;

  /// The map's recipe-book button, shown at the end.
  engine::Ref<engine::GameObject> recipeBookButton;
  /// Reports the queue step done.
  std::function<void()> onDone;

  void InitialSetup();
  void FlyRecipeBookToCenter();
  void HandTapAnimation();
  void AnimateHandOnTop();
  void OnOpenButtonPressed();
  void OpenRecipePopupAndThoughtBox();
  void OnTapAnyWhereButtonPressed();
  void AnimateHandOnCloseButton();
  void OnRecipeCloseButtonPressed();
  void FlyRecipeBookToRecipeButton();

 protected:
  void onPopupAwake() override { InitialSetup(); }

 private:
  void tapPass(float rest, float pressed, float lastWait, bool repeatWhileWanted);
  bool closingPage_ = false;
};

/// The map's animation queue opens the recipe tutorial through this.
namespace recipe_tutorial {

/// Opens the recipe tutorial on `levelScreen` as the queue's RecipeTutorial
/// step: `recipeBookButton` is shown at its end, and `reportDone` runs 1 s
/// after it closes.
void openAsQueueStep(BaseScreen& levelScreen, engine::GameObject* recipeBookButton, std::function<void()> reportDone);

/// The layout at RecipeTutorialScript::kPath.
void buildLayout(engine::GameObject& root);

/// A stand-in level map to try the recipe tutorial on (until the map exists):
/// a top canvas named "CanvasTop", a recipe-book button in the bottom-right
/// corner, hidden, and a button that starts the tutorial.
void buildTryScene(engine::Runtime& rt);
inline constexpr const char* kTrySceneName = "RecipeTutorialScene";

}  // namespace recipe_tutorial
