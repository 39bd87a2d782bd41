/*
 * Runs the lesson as a chain with no update loop: each step starts the next from a button handler,
 * a delayed call or the end of a tween sequence. Those callbacks hold a Ref to the script and
 * check it, since the popup may be gone when they fire. The hint's animation is the one part that
 * repeats by itself; seqTapAnim keeps its running pass so it can be killed, and isAnimatingHandTap
 * ends the first kind of repeat. The last flight hands over to the map's button, schedules the
 * report and closes the popup.
 */
#include "tutorials/flow/RecipeTutorialScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiObject.h"
#include "engine/ui/UiTweens.h"
#include "foundation/ui/BaseScreen.h"

namespace tw = engine::tween;
using engine::GameObject;

namespace {

// An empty Ref is skipped, so a layout without one of the objects still runs.
void show(const engine::Ref<GameObject>& g, bool on) {
  if (GameObject* o = g.get()) o->setActive(on);
}

// UI objects are placed by their RectTransform, so its matrix is preferred; an object without one
// falls back to its plain transform.
engine::Affine2 worldOf(GameObject& g) {
  if (auto* rt = g.getComponent<engine::ui::RectTransform>()) return rt->localToWorld();
  return g.transform().localToWorld();
}

// The page's close button in buildLayout has this same position.
constexpr engine::Vec2 kHintOnClose{447, 866};
// In the space of the book's parent, used when there is no map button to aim at.
constexpr engine::Vec2 kBookTarget{383, -846};

}  // namespace

void RecipeTutorialScript::InitialSetup() {
  isAnimatingHandTap = true;
  if (GameObject* book = GORecipeBook.get()) book->transform().localScale = {0, 0, 1};
  // The dark cover is a child of the page but is hidden on its own as well, so that the page opens
  // without it and the cover appears at the tap.
  for (auto* g : {&GOOpenButton, &GOTapAnim, &GORecipePopup, &GOBlackCover}) show(*g, false);
  if (GameObject* hint = GOTapAnim.get()) hint->transform().localEulerAngles.z = 0;
  // The Ref is kept so that OnRecipeCloseButtonPressed can show the canvas again; when none is
  // found, both steps are skipped.
  if (GameObject* top = runtime().findObject("CanvasTop")) {
    TopCanvas = engine::Ref<GameObject>(top);
    top->setActive(false);
  }
  FlyRecipeBookToCenter();
}

// The book does not change place here: it grows from scale 0 where the layout put it.
void RecipeTutorialScript::FlyRecipeBookToCenter() {
  GameObject* book = GORecipeBook.get();
  if (!book) return;
  engine::Ref<RecipeTutorialScript> self(this);
  tw::sequence(gameObject())
      .appendInterval(0.5f)
      .append(tw::scaleTo(book->transform(), engine::Vec3{1, 1, 1}, 0.4f).setEase(tw::Ease::OutBounce))
      .appendCallback([self] {
        RecipeTutorialScript* s = self.get();
        if (!s) return;
        show(s->GOOpenButton, true);
        show(s->GOTapAnim, true);
        s->HandTapAnimation();
      });
}

// Plays one tap: the hand turns from rest to pressed and back while the ring fades in and out.
// With a lastWait of 0.3 a pass takes 0.4 + 0.2 + 0.5 + 0.3 = 1.4 s. With repeatWhileWanted the
// next pass depends on isAnimatingHandTap; without it the passes repeat until seqTapAnim is killed
// or the popup is closing.
void RecipeTutorialScript::tapPass(float rest, float pressed, float lastWait, bool repeatWhileWanted) {
  GameObject *hand = GOHand2.get(), *ring = GOTouch2.get();
  auto* ringGraphic = ring ? ring->getComponent<engine::ui::Graphic>() : nullptr;
  if (!hand || !ringGraphic) return;
  // A killed pass can leave the hand half turned and the ring half faded, so each pass sets its
  // own start. The ring is at scale 0 until the hand turns back, then grows to 1.3.
  hand->transform().localEulerAngles.z = rest;
  ring->transform().localScale = {0, 0, 0};
  ringGraphic->setAlpha(0);
  engine::Ref<RecipeTutorialScript> self(this);
  seqTapAnim = tw::sequence(gameObject())
                   .append(tw::localRotateTo(hand->transform(), pressed, 0.4f, tw::RotateMode::Beyond360))
                   .join(tw::fade(*ringGraphic, 1, 0.2f))
                   .appendInterval(0.2f)
                   .append(tw::localRotateTo(hand->transform(), rest, 0.5f, tw::RotateMode::Beyond360))
                   .join(tw::fade(*ringGraphic, 0, 0.5f))
                   .join(tw::scaleTo(ring->transform(), 1.3f, 0.2f))
                   .appendInterval(lastWait)
                   .onComplete([self, repeatWhileWanted] {
                     RecipeTutorialScript* s = self.get();
                     if (!s || s->closing()) return;
                     if (!repeatWhileWanted)
                       s->AnimateHandOnTop();
                     else if (s->isAnimatingHandTap)
                       s->HandTapAnimation();
                   });
}

void RecipeTutorialScript::HandTapAnimation() { tapPass(-20, 20, 0.3f, true); }

// Used with the hint turned by -90, so the hand goes from 60 - 90 = -30 to 20 - 90 = -70 degrees
// as seen from the popup.
void RecipeTutorialScript::AnimateHandOnTop() { tapPass(60, 20, 0.3f, false); }

void RecipeTutorialScript::OnOpenButtonPressed() {
  // The running pass is not killed: it ends on the hidden hint, finds the flag false and starts no
  // other.
  isAnimatingHandTap = false;
  show(GOTapAnim, false);
  show(GOOpenButton, false);
  engine::Ref<RecipeTutorialScript> self(this);
  tw::delayedCall(gameObject(), 0.2f, [self] {
    if (RecipeTutorialScript* s = self.get()) s->OpenRecipePopupAndThoughtBox();
  });
}

void RecipeTutorialScript::OpenRecipePopupAndThoughtBox() {
  show(GORecipePopup, true);
  show(GOThoughtBubble, true);
}

void RecipeTutorialScript::OnTapAnyWhereButtonPressed() {
  show(GOThoughtBubble, false);
  show(GOChef, false);
  show(GOBlackCover, true);
  AnimateHandOnCloseButton();
}

void RecipeTutorialScript::AnimateHandOnCloseButton() {
  if (GameObject* hint = GOTapAnim.get()) {
    // The pass begun before the open button was pressed may still be running, and two sequences
    // would then turn the same hand.
    seqTapAnim.kill();
    hint->transform().localPosition = {kHintOnClose.x, kHintOnClose.y, 0};
    hint->transform().localEulerAngles.z = -90;
    // Started before the hint is shown, so the hand is already in its first pose when it appears.
    AnimateHandOnTop();
    hint->setActive(true);
  }
}

void RecipeTutorialScript::OnRecipeCloseButtonPressed() {
  // A second press would start another flight and report the queue step twice.
  if (closingPage_) return;
  closingPage_ = true;
  // This kind of pass ignores isAnimatingHandTap, so it has to be killed.
  seqTapAnim.kill();
  show(GOTapAnim, false);
  show(GORecipePopup, false);
  if (GameObject* top = TopCanvas.get()) top->setActive(true);
  FlyRecipeBookToRecipeButton();
}

void RecipeTutorialScript::FlyRecipeBookToRecipeButton() {
  GameObject* book = GORecipeBook.get();
  if (!book || !book->parent()) return;
  // Where the map's button stands, in the book's parent's space.
  engine::Vec2 target = kBookTarget;
  // The button's origin goes to world space and back through the inverse of the parent's matrix,
  // which works even across canvases. With an unscaled parent at world (540, 960) and the button
  // at (950, 130), the target is (410, -830).
  if (GameObject* button = recipeBookButton.get())
    target = worldOf(*book->parent()).inverse().apply(worldOf(*button).apply({0, 0}));
  engine::Ref<RecipeTutorialScript> self(this);
  engine::Transform& tr = book->transform();
  tw::sequence(gameObject())
      .appendInterval(0.2f)
      .append(tw::localMoveTo(tr, {target.x, target.y, tr.localPosition.z}, 0.5f).setEase(tw::Ease::Linear))
      .join(tw::scaleTo(tr, engine::Vec3{0.1f, 0.1f, 1}, 0.5f).setEase(tw::Ease::Linear))
      .appendCallback([self] {
        RecipeTutorialScript* s = self.get();
        if (!s) return;
        // Book and button swap in the same callback, so the button seems to take the book's place.
        show(s->GORecipeBook, false);
        show(s->recipeBookButton, true);
        // The report outlives the popup, which closes now.
        std::function<void()> done = s->onDone;
        // The call is detached and captures its own copy of the callback instead of the script, so
        // closing does not cancel it. An empty callback is skipped.
        tw::delayedCall(tw::detached, kDoneDelaySeconds, [done] {
          if (done) done();
        });
        s->Close();
      });
}

namespace recipe_tutorial {

// The button may be null. The setup callback stores both values in the popup, where the last
// flight reads them.
void openAsQueueStep(BaseScreen& levelScreen, GameObject* recipeBookButton, std::function<void()> reportDone) {
  engine::Ref<GameObject> button(recipeBookButton);
  levelScreen.OpenPopup<RecipeTutorialScript>(RecipeTutorialScript::kPath,
                                              [button, done = std::move(reportDone)](RecipeTutorialScript& p) {
                                                p.recipeBookButton = button;
                                                p.onDone = done;
                                              });
}

}  // namespace recipe_tutorial
