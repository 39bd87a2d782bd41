#pragma once
// LessonPlayer: turns a lesson's script (LessonScript.h) into tweens on its
// popup's mock board and runs its end actions.
//
// The script becomes one tween sequence, looping without end with restart:
// at each pass every chain tween goes back to the value it captured when it
// first began, and zero-length steps and instants play again. Each instant's
// actions run when the script reaches it; the effects they start are tween
// groups of their own, counted from the instant itself (not from the frame in
// which it fell), so the picture at a given moment of a pass is the same in
// every pass. Everything is bound to the popup's objects and dies with them.
//
// Heights and positions "in the world" are in the lesson's space (the stage,
// TutorialBase.h). A drop by a height from a cell's own height falls by that
// many units of the lesson's space, whatever the grid's scale; the lesson
// tables' "local height (own world height - k)" is read this way, so such a
// cell always falls by k.
//
// Colour choices (POP colour, MARK colour) look at the cells' colours when the
// action runs. Main thread only; the lesson must outlive its popup.
#include <string>
#include <vector>

#include "engine/tween/Sequence.h"
#include "tutorials/flow/LessonScript.h"

class TutorialBase;
namespace engine {
class GameObject;
}

class LessonPlayer {
 public:
  explicit LessonPlayer(TutorialBase& popup);

  /// Builds the lesson's script and starts it, repeating without end.
  engine::tween::Sequence start();
  /// The names the script, its reset and its effects use that the layout
  /// does not hold (empty for a sound lesson).
  std::vector<std::string> missing() const;

  /// Runs the actions of an instant that was due `lateSeconds` ago.
  void run(const std::vector<lesson_script::Action>& actions, float lateSeconds = 0);
  /// The board reset of the lesson, as its actions would run it.
  void resetBoard();
  /// The cells a selector names, in order.
  std::vector<lesson_script::Cell> select(const lesson_script::Selector& s) const;

 private:
  using Clock = std::function<float()>;
  engine::tween::Tween build(const lesson_script::Node& node, const Clock& clock, float& at);
  engine::tween::Tween tween(const lesson_script::Tween& t);
  void startEffect(const lesson_script::Node& node);
  void apply(const lesson_script::Action& a);
  void set(engine::GameObject& obj, lesson_script::Prop prop, engine::Vec3 value);
  void mark(const std::vector<lesson_script::Cell>& cells, bool keep);
  lesson_script::Node dropNode(const lesson_script::Action& a);
  float clipSeconds(const lesson_script::WaitClip& w) const;
  void check(const lesson_script::Node& node, std::vector<std::string>& out) const;
  void check(const lesson_script::Action& a, std::vector<std::string>& out) const;
  void check(const lesson_script::Target& t, lesson_script::Prop prop, std::vector<std::string>& out) const;

  TutorialBase& popup_;
  engine::tween::Sequence script_;
  float d_ = 1;
  float late_ = 0;  // of the instant whose actions run now
};
