#pragma once
// The steps lessons are written in, built from the script's nodes
// (LessonScript.h). Each names the step of the lesson tables it stands for;
// lengths are at time unit d (they hold while d/2 is at least 0.4 s):
//
//   setLine a        SET: the line turned to a at once                  0
//   turn a           TURN: the line turns to a over d (or `over`), after `after`
//   lineIn/lineOut t LINE-IN, LINE-OUT: the line fades to 1 or 0 over t  t
//   shotIn/shotOut t SHOT-IN, SHOT-OUT: the shot bubble fades            t
//   rest             REST: hand at 20 degrees, touch ring alpha 1, scale 0.5   0
//   press            PRESS: hand to -20 over d/2 || ring fades over 0.2 s || ring
//                    grows to 1.3 over 0.2 s; -> LINE-OUT 0.1; -> REST   d/2 + 0.1
//   fly to home then FLY: the shot moves to `to` over d/2 at constant speed;
//                    -> WAIT 0.2; -> SHOT-OUT 0.01; -> end action: the shot at
//                    `home`, then the actions `then`                     d/2 + 0.21
//   move to          MOVE: the first part of FLY                        d/2
//   shot a to        SHOT: shot alpha 1; -> LINE-IN 0.2; -> TURN a; -> PRESS;
//                    -> FLY to, home (0, -200)                          2d + 0.51
//   colour k         COLOUR: the shot takes colour k at this point       0
//   pop/fade cells   POP, FADE written in the chain                      d/2
//   tap2             TAP2: the second hand taps                          d/2 + 1.3
//   spin             SPIN: the shot shows the charged shot and spins     0
//   reset            RESET: WAIT 0.6; -> end action: the lesson's board
//                    reset; -> LINE-IN 0.2 || SHOT-IN 0.2                0.8
// The end of a script is END: the player starts it again.
#include <string>
#include <vector>

#include "tutorials/flow/LessonScript.h"

namespace lesson_steps {

using lesson_script::Action;
using lesson_script::Cell;
using lesson_script::Node;
using lesson_script::Prop;
using lesson_script::Selector;
using lesson_script::Target;
using lesson_script::Time;

// ---- structure ------------------------------------------------------------------------
Node chain(std::vector<Node> steps);
Node together(std::vector<Node> steps);
Node tween(const Target& target, Prop prop, engine::Vec3 value, Time time,
           engine::tween::Ease ease = engine::tween::kDefaultEase, Time delay = {});
/// A tween of length 0: the value at once, again at every pass.
Node setNowInChain(const Target& target, Prop prop, engine::Vec3 value);
Node path(const Target& target, std::vector<engine::Vec3> waypoints, Time time);
Node wait(Time time);
Node waitClip(const Target& target, std::string clip);
/// An end action.
Node now(std::vector<Action> actions);

// ---- cells ----------------------------------------------------------------------------------
Selector cells(std::vector<Cell> list);
Selector coloured(ColorBubbleType k);
Selector colouredAny(std::vector<ColorBubbleType> ks);
Selector row(int r);

// ---- actions --------------------------------------------------------------------------------
Action colourOf(const Target& target, ColorBubbleType k);
Action show(const Target& target);
Action hide(const Target& target);
Action setNow(const Target& target, Prop prop, engine::Vec3 value);
Action spinOf(const Target& target);
Action putAt(const Target& target, const Target& where);
Action mark(Selector s, bool keep = false);
Action unmark();
Action resetBoard();
Action restHand();
Action play(const Target& target, std::string clip, bool loop = false);
Action popCells(Selector s);
Action fadeCells(Selector s);
/// To a height in the lesson's space.
Action dropTo(Selector s, float height);
/// To a local height in the cells' row.
Action dropToLocal(Selector s, float localHeight);
/// By `by` from each cell's own height (negative: down).
Action dropBy(Selector s, float by);
/// To `other`'s height plus `by`.
Action dropToHeightOf(Selector s, const Target& other, float by = 0);
Action effect(Node node);
Action rocket(const Target& target, Cell via, Cell to);

// ---- the vocabulary ----------------------------------------------------------------------
Node setLine(float degrees);
Node turn(float degrees, Time over = lesson_script::units(1), Time after = {});
Node lineIn(Time t);
Node lineOut(Time t);
Node shotIn(Time t);
Node shotOut(Time t);
Node rest();

struct PressOptions {
  /// The touch ring's fade-out.
  Time ring = lesson_script::secs(0.2f);
  Time lineOut = lesson_script::secs(0.1f);
  /// The closing REST comes with an UNMARK.
  bool unmark = false;
};
Node press(PressOptions options = {});

struct FlyOptions {
  engine::Vec2 home{0, -200};
  /// WAIT before the shot vanishes, and its fade.
  Time hold = lesson_script::secs(0.2f);
  Time vanish = lesson_script::secs(0.01f);
  /// Starts with the vanishing fade (a cell that goes with the shot).
  std::vector<Node> withVanish;
};
Node fly(engine::Vec2 to, std::vector<Action> then = {}, FlyOptions options = {});
Node move(engine::Vec2 to);
Node shot(float degrees, engine::Vec2 to, std::vector<Action> then = {});
Node colour(ColorBubbleType k);
Node pop(std::vector<Cell> list);
Node fade(std::vector<Cell> list);

/// The second hand, its touch ring and the tap hint's group.
struct SecondHand {
  std::string hand = "GOHand2";
  std::string ring = "GOTouch2";
  std::string hint = "GOTapAnim";
};
Node tap2(const SecondHand& names = {});
Node spin();
Node reset();

}  // namespace lesson_steps
