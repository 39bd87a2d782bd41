#pragma once
// The step vocabulary of the scripted lessons, as data.
//
// A script is a tree of steps:
//   chain     each step starts when the one before it has ended ("->")
//   together  every step starts at once; the group ends with its longest ("||")
//   tween     one property of one object to a value over a time, after a delay
//   path      an object along a curve through local waypoints
//   wait      nothing for a time (waitClip: for one pass of a skeletal clip)
//   now       an end action: an instant at which the script acts on the lesson
// The actions of an instant run at that instant. What they start (a pop, a
// drop, a tint) is an effect: a group of its own that runs alongside the steps
// after it, which do not wait for it. A step written in the chain is part of
// the chain, and the next step waits for it.
//
// The player (LessonPlayer.h) turns a script into one tween sequence that
// repeats without end: at each new pass every tween of the chain goes back to
// the value it had when it first began; what actions did stays until the
// lesson's own steps undo it (its board reset, colour and set steps).
//
// Times are seconds plus a multiple of the lesson's time unit d.
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/tween/Ease.h"
#include "foundation/events/GameTypes.h"

namespace lesson_script {

struct Time {
  float seconds = 0;
  float units = 0;  ///< multiples of d
  constexpr float at(float d) const { return seconds + units * d; }
  friend constexpr Time operator+(Time a, Time b) { return {a.seconds + b.seconds, a.units + b.units}; }
  constexpr bool operator==(const Time&) const = default;
};
/// `s` seconds, whatever d is.
constexpr Time secs(float s) { return {s, 0}; }
/// `k` time units: k·d seconds.
constexpr Time units(float k) { return {0, k}; }

/// A cell of the mock board: the column-th child of the row-th row, row 0 at the top.
struct Cell {
  int row = 0;
  int column = 0;
  constexpr auto operator<=>(const Cell&) const = default;
};

/// What a step acts on: an actor every lesson has, a cell, or an object the
/// lesson adds under its own name.
struct Target {
  enum class Kind { Line, Hand, Touch, Shot, BlastAOE, Grid, Cell, Object };
  Kind kind = Kind::Object;
  Cell cell{};
  std::string name;
  bool operator==(const Target&) const = default;
};
inline const Target kLine{Target::Kind::Line, {}, {}};
inline const Target kHand{Target::Kind::Hand, {}, {}};
inline const Target kTouch{Target::Kind::Touch, {}, {}};
inline const Target kShot{Target::Kind::Shot, {}, {}};
inline const Target kBlastAOE{Target::Kind::BlastAOE, {}, {}};
inline const Target kGrid{Target::Kind::Grid, {}, {}};
inline Target cell(int row, int column) { return {Target::Kind::Cell, {row, column}, {}}; }
inline Target object(std::string name) { return {Target::Kind::Object, {}, std::move(name)}; }

enum class Prop {
  Angle,     ///< rotation about the screen normal, degrees; 0 points up, positive turns left
  Turn,      ///< rotation by the value's x, beyond a full turn
  Alpha,     ///< the object's fade group, else its image or text
  Scale,     ///< all three axes to the value's x
  ScaleY,    ///< the value's y
  ScaleXYZ,  ///< the value
  Position,  ///< local x and y in its parent (the anchored position of a centred object)
  LocalY,    ///< the value's y
  Fill,      ///< an image's fill amount, the value's x
};

/// Cells chosen when an action runs: the listed ones in order, every cell of
/// the given colours (rows from the top, cells from the left), or a whole row.
struct Selector {
  std::vector<Cell> cells;
  std::vector<ColorBubbleType> colours;
  int row = -1;
};

/// Where a drop ends, as a height in the lesson's space (see LessonPlayer.h),
/// taken per cell when the drop starts.
struct Height {
  enum class From { Fixed, Own, Other, Local };
  From from = From::Fixed;
  /// The height (Fixed), what is added to the own or the other's height, or
  /// the cell's local height in its row (Local).
  float value = 0;
  Target other{};
};

struct Node;

struct Tween {
  Target target;
  Prop prop = Prop::Alpha;
  engine::Vec3 value{};
  Time time{};
  engine::tween::Ease ease = engine::tween::kDefaultEase;
  Time delay{};
};
/// A Catmull-Rom curve from where the object stands through local waypoints
/// (10 samples per segment), at constant speed.
struct Path {
  Target target;
  std::vector<engine::Vec3> waypoints;
  Time time{};
};
struct Wait {
  Time time{};
};
/// One pass of a skeletal clip of an object, read when the script is built.
struct WaitClip {
  Target target;
  std::string clip;
};
struct Chain {
  std::vector<Node> steps;
};
struct Together {
  std::vector<Node> steps;
};

struct Action {
  enum class Kind {
    Colour,  ///< target's mock bubble takes `colour` (stops a spin)
    Show,    ///< target shown
    Hide,    ///< target hidden
    Set,     ///< target's `prop` to `value` at once
    Spin,    ///< target's mock bubble shows the charged shot and spins
    PutAt,   ///< target moved to where `other` stands
    Mark,    ///< preview markers on the selected cells (after an unmark unless `keep`)
    Unmark,  ///< every preview marker hidden, and the lesson's landing previews
    Reset,   ///< the lesson's board reset
    Rest,    ///< hand and touch ring back at rest
    Play,    ///< target shown and its skeletal `clip` set on track 0 (`loop`)
    Pop,     ///< the selected cells fade out and grow to 1.5 over d/2 (an effect)
    Fade,    ///< the selected cells fade out over d/2 (an effect)
    Drop,    ///< the selected cells fade out and fall to `height` over d/2 (an effect)
    Effect,  ///< `node` runs as an effect
    Rocket,  ///< target flies over d along a curve through its place, `via` and `to` (an effect)
  };
  Kind kind = Kind::Show;
  Target target{};
  Target other{};
  ColorBubbleType colour = ColorBubbleType::Red;
  Prop prop = Prop::Alpha;
  engine::Vec3 value{};
  Selector cells{};
  bool keep = false;
  Height height{};
  std::string clip;
  bool loop = false;
  std::shared_ptr<const Node> node;
  Cell via{}, to{};
};

struct Now {
  std::vector<Action> actions;
};

struct Node {
  std::variant<Tween, Path, Wait, WaitClip, Chain, Together, Now> step;
};

/// Seconds of one pass of `node` at time unit `d` (a chain adds up, a group
/// takes its longest, an instant takes none); `clipSeconds` answers waitClip.
float length(const Node& node, float d, const std::function<float(const WaitClip&)>& clipSeconds = {});

/// How a lesson puts its board back at the end of a pass: the `before`
/// actions, then every cell to scale 1 at once and to alpha 1 over 0.2 s,
/// with `positions` every cell c of a row at (128 c, 0) (or at the x of
/// `rowX` for the rows it lists), then the `after` actions.
struct Reset {
  std::vector<Action> before;
  bool positions = false;
  std::vector<std::pair<int, std::vector<float>>> rowX;
  std::vector<Action> after;
};

/// The mock board: one string per row, one letter per cell (see LessonLayout.h).
struct Board {
  std::vector<std::string> rows{};
  /// Height of row 0 in the lesson's space.
  float top = 360;
  /// Horizontal shift of the whole board.
  float left = 0;
  /// Of the grid: cells are 128 units apart in their rows, rows 110 apart.
  float scale = 0.75f;
  /// Start of each row (x of its cell 0) in grid units; empty: rows centred,
  /// so neighbouring rows interleave.
  std::vector<float> rowStart{};
};

}  // namespace lesson_script

namespace lesson_layout {
class LessonBuilder;
}

namespace lesson_script {

/// One lesson: its name, its layout and its script.
struct Lesson {
  /// The lesson's name ("ChargedShotTutorial").
  std::string id;
  /// Its layout under "Popups/Tutorials/", also the popup's object name ("ChargedShootTutorial").
  std::string layout;
  std::string title;
  std::string caption;
  Board board;
  engine::Vec2 shotHome{0, -200};
  ColorBubbleType shotColour = ColorBubbleType::Blue;
  /// The time unit d.
  float duration = 1;
  Node script;
  Reset reset;
  /// Hidden with the preview markers.
  std::vector<std::string> unmarkAlso;
  /// Adds the lesson's own objects to its layout.
  std::function<void(lesson_layout::LessonBuilder&)> props;
};

}  // namespace lesson_script
