#pragma once
// TutorialBase: the popup of every scripted lesson. It holds the mock board
// and its actors, plays the lesson's script (LessonScript.h) on them without
// end, and is dismissed by its play button.
//
// Life:
//   created     by OpenPopup from its layout (LessonLayout.h); the opener's
//               callback runs before the first frame (a close listener, the
//               caption "Done")
//   first frame the script is built once and starts; unlike other popups a
//               lesson raises no OnOpen and does not hear the online events
//   playing     the script repeats; each pass starts from the same picture
//   dismissed   btnPlayPressed, once: TutorialDismissedEvent with the popup's
//               object name (the lesson's layout name) when it has listeners,
//               the script stopped where it is (no later step or end action
//               runs), "HaveFun" when the popup is on the game screen, Close
// A popup closed or destroyed another way stops its script with it: every
// tween of the lesson is bound to its objects.
//
// The lesson's space is its stage: canvas units from the stage's centre, y
// up. Shot positions are in it, and "world" heights and positions of the
// lesson tables are heights and positions in it, whatever the window's shape
// or the grid's scale. Main thread only.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Signal.h"
#include "engine/math/Vec.h"
#include "engine/tween/Sequence.h"
#include "foundation/ui/Popup.h"
#include "tutorials/flow/LessonScript.h"

namespace engine::ui {
class Text;
}
class LessonPlayer;
class TutorialBubble;

class TutorialBase : public Popup {
 public:
  TutorialBase();
  ~TutorialBase() override;

  engine::Ref<engine::GameObject> GOGrid, GOPredictionLine, GOHand, GOTouch, GOShotBubble, GOBlastAOE;
  /// The play button's caption.
  engine::Ref<engine::ui::Text> textLabel;
  /// The script, once built.
  engine::tween::Sequence seq;
  /// The time unit d of every step.
  float duration = 1;

  /// Raised (per runtime) with the lesson's object name when any lesson is dismissed.
  struct TutorialDismissedEvent : engine::Event<const std::string&> {};

  /// The lesson it plays; set by its layout and kept for the popup's life.
  const lesson_script::Lesson* lesson = nullptr;
  /// The lesson's space.
  engine::Ref<engine::GameObject> stage;
  /// The lesson's own objects by name ("GOChargedMeter", "GOAOEAnimators"...).
  std::map<std::string, engine::Ref<engine::GameObject>> objects;

  /// The play button.
  void btnPlayPressed();
  bool dismissed() const { return dismissed_; }
  /// The lesson's board reset (its table's reset spec, at once).
  virtual void resetBubbles();
  /// REST: hand at 20 degrees, touch ring alpha 1 and scale 0.5, at once.
  void resetPredictionLine();

  /// The first free preview marker in child order of "GOAOEAnimators", or null.
  engine::GameObject* getAoeAnimator();
  /// UNMARK: every marker hidden, with the lesson's landing previews.
  void resetAOEAnimators();

  /// Cell (r, c) of the board, or null.
  engine::GameObject* cellAt(lesson_script::Cell c) const;
  /// The object a script names, or null.
  engine::GameObject* resolve(const lesson_script::Target& t) const;
  TutorialBubble* bubbleOf(const lesson_script::Target& t) const;
  /// Where `obj` stands in the lesson's space.
  engine::Vec2 lessonPoint(engine::GameObject& obj) const;
  /// A point of the lesson's space in the local space of `parent`.
  engine::Vec2 toLocal(engine::GameObject& parent, engine::Vec2 lessonPoint) const;

  /// Every cell in order: rows from the top, cells from the left.
  std::vector<lesson_script::Cell> allCells() const;
  LessonPlayer& player();

 protected:
  void onPopupStart() override;
  bool listensToOnlineEvents() const override { return false; }
  bool raisesOnOpen() const override { return false; }

 private:
  std::unique_ptr<LessonPlayer> player_;
  bool dismissed_ = false;
};
