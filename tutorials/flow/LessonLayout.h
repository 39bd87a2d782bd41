#pragma once
// The layout of a lesson popup, built from its lesson (LessonScript.h): the
// popup window with the lesson's title, its stage (the lesson's space: a
// board of 920 x 1000 units, origin at its centre), the caption below it and
// the play button ("Play"; the help popup captions it "Done").
//
// On the stage, back to front: the mock board (GOGrid, at local (0, 0) under
// an anchor at the board's top and left: one row object per row,
// the cell (r, c) the c-th child of row r, cells 128 grid units apart in
// their row and rows 110 apart, the grid scaled by the board's scale), the
// lesson's board objects (markers, web, tint), the shooter's stand, the aim
// line (GOPredictionLine, turning about the shot's home), the shot bubble at its home, the lesson's front objects,
// GOBlastAOE (hidden at scale 0.7), then the hands: GOHand at rest (20
// degrees, its fingertip on the touch ring GOTouch, scale 0.5) and any second
// hand.
//
// Board letters: R G B Y P a bubble of that colour; b bomb, h horizontal
// bomb, d directional line blast, f firecrackers, t tint bomb, c colour bomb,
// I iron (these carry no colour); C a chameleon (Red, recoloured by the
// script); '.' an empty place (no cell: the next cell keeps its place in the
// row, so only a lesson whose reset puts that row back as laid out may use it).
#include <string>
#include <vector>

#include "engine/anim/AnimClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Vec.h"
#include "tutorials/flow/LessonScript.h"
#include "tutorials/flow/LessonSteps.h"

namespace engine {
class SkeletonAnimation;
namespace ui {
class Image;
}
}  // namespace engine
class TutorialBase;

namespace lesson_layout {

/// Size of the stage, and of a cell on an unscaled grid.
inline constexpr engine::Vec2 kStageSize{920, 1000};
inline constexpr float kCellStep = 128, kRowStep = 110, kCellSize = 124;
/// The colour of a cell that has none (specials, iron): no colour choice takes it.
inline constexpr ColorBubbleType kNoColour = static_cast<ColorBubbleType>(-1);
/// Where the hand touches, in the lesson's space.
inline constexpr engine::Vec2 kTouchPoint{175, -345};

/// Builds the popup of `lesson` on `root` (what its layout path makes).
TutorialBase& build(engine::GameObject& root, const lesson_script::Lesson& lesson);
/// Registers the layout of `lesson` under "Popups/Tutorials/" + its layout name.
void registerLesson(engine::Runtime& rt, const lesson_script::Lesson& lesson);

/// Where cell (r, c) of `board` stands in the lesson's space, as laid out.
engine::Vec2 cellPoint(const lesson_script::Board& board, int row, int column);

/// What a lesson's props function gets: the popup being built and helpers
/// for its own objects, each registered under its name for the script.
class LessonBuilder {
 public:
  enum class Layer { Board, Front, Hands };

  LessonBuilder(TutorialBase& popup, const lesson_script::Lesson& lesson);

  TutorialBase& popup() { return popup_; }
  const lesson_script::Lesson& lesson() const { return lesson_; }
  engine::GameObject& layer(Layer l);

  /// Registers `g` under `name`.
  engine::GameObject& add(engine::GameObject& g, const std::string& name);
  /// A picture of the game's or the lessons' art, registered under `name`.
  engine::ui::Image& image(engine::GameObject& parent, const std::string& name, const std::string& sprite,
                           engine::Vec2 pos, engine::Vec2 size);
  /// An empty object with a fade group at `alpha`, registered under `name`.
  engine::GameObject& group(engine::GameObject& parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                            float alpha = 1);
  /// A mock bubble (fade group, TutorialBubble, picture) of `size` units.
  engine::GameObject& bubble(engine::GameObject& parent, const std::string& name, ColorBubbleType colour,
                             engine::Vec2 pos, float size);
  /// A skeleton player on `g` with the clips.
  engine::SkeletonAnimation& skeleton(engine::GameObject& g, std::vector<engine::AnimClip> clips);

  engine::GameObject* cell(int row, int column);
  engine::Vec2 cellPoint(int row, int column) const;
  float cellSize() const;

  /// `count` hidden preview markers under "GOAOEAnimators".
  void markers(int count);
  /// The charge meter "GOChargedMeter" with its fill "imgChargeFill" (empty).
  void meter(engine::Vec2 pos);
  /// The second hand and its ring at `touch`, in the hint group (alpha 0).
  void secondHand(engine::Vec2 touch, const lesson_steps::SecondHand& names = {}, float handDegrees = 20);

 private:
  TutorialBase& popup_;
  const lesson_script::Lesson& lesson_;
};

}  // namespace lesson_layout
