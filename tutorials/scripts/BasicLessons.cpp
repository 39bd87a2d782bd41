/*
 * Builds the six basic lessons as data: texts, a board of colour letters, the shot's colour and,
 * where needed, its home, a script of nested nodes and often a callback that adds props to the
 * layout. Nothing moves here; the builders only compose nodes from lesson_steps, which address
 * objects by name. A script plays in repeated passes over the same objects, so what a pass
 * recolours, pops or hides has to be put back before the next. lessons() runs the builders once
 * and hands out the same vector afterwards.
 */
#include "tutorials/scripts/BasicLessons.h"

#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "tutorials/flow/LessonLayout.h"
#include "tutorials/flow/LessonSteps.h"
#include "tutorials/flow/TutorialBase.h"

namespace basic_lessons {

namespace {

using namespace lesson_steps;
namespace ls = lesson_script;
using engine::Vec2;
using engine::Vec3;
using lesson_layout::LessonBuilder;
using ls::secs;
using ls::units;
using C = ColorBubbleType;
using P = ls::Prop;

// Targets are found by name, so these strings must match the names of the objects in the layout.
const ls::Target kFill = ls::object("imgChargeFill");
const ls::Target kMeter = ls::object("GOChargedMeter");
const ls::Target kHint = ls::object("GOTapAnim");

FlyOptions homeAt(Vec2 home) {
  FlyOptions o;
  o.home = home;
  return o;
}

// Animates the charge meter to an absolute level, not by a step: the lessons call it with 0.5 for
// the first bubble and 1 for the second. Single-valued properties such as Fill, Alpha and Scale
// carry their value in x.
Node fill(float amount, Time delay = {}) {
  return tween(kFill, P::Fill, {amount, 0, 0}, units(1.f / 3), engine::tween::Ease::Linear, delay);
}

/// Full charge: the shot leaves the meter spinning and comes home.
Node chargedShotComesHome(Vec2 home) {
  // The jump to the meter and the emptying of the fill happen in one step, so the charge seems to
  // turn into the shot. Alpha is set to 1 because chargedFill has faded the shot out by then;
  // without it the flight home would be invisible.
  return chain({
      now({setNow(kFill, P::Fill, {0, 0, 0}), putAt(ls::kShot, kMeter), spinOf(ls::kShot),
           setNow(ls::kShot, P::Alpha, {1, 0, 0})}),
      tween(ls::kShot, P::Position, {home.x, home.y, 0}, units(0.5f), engine::tween::Ease::Linear),
      wait(secs(0.3f)),
  });
}

ls::Lesson shoot() {
  ls::Lesson l;
  l.id = l.layout = "ShootTutorial";
  l.title = "Aim and Shoot";
  l.caption = "Touch and drag to aim, then let go. Three or more bubbles of one colour pop!";
  l.board = {.rows = {"GRRBBY", "GRRGBBY", "YRRBBG"}, .top = 417.5f};
  l.shotHome = {0, -207};
  l.shotColour = C::Blue;
  // The home is copied into the options here, so l.shotHome must be set above; changing it later
  // would not reach the script.
  const FlyOptions o = homeAt(l.shotHome);
  // The line starts at 13, the angle the pass ends on, so the loop does not jump. The first flight
  // pops the six B and turns the shot red, the second pops the six R, and the last steps restore
  // the board and the blue shot.
  l.script = chain({
      setLine(13),
      turn(-16, units(1), units(1)),
      press(),
      fly({90, 170}, {popCells(coloured(C::Blue)), colourOf(ls::kShot, C::Red)}, o),
      wait(secs(0.5f)),
      lineIn(secs(0.1f)),
      shotIn(secs(0.1f)),
      turn(13),
      press(),
      fly({-80, 170}, {popCells(coloured(C::Red))}, o),
      wait(secs(0.6f)),
      now({resetBoard(), colourOf(ls::kShot, C::Blue)}),
      together({lineIn(secs(0.2f)), shotIn(secs(0.2f))}),
  });
  l.props = [](LessonBuilder& b) { b.markers(6); };
  return l;
}

ls::Lesson chargedShot() {
  ls::Lesson l;
  l.id = "ChargedShotTutorial";
  l.layout = "ChargedShootTutorial";
  l.title = "Charged Shot";
  l.caption = "Popping bubbles fills the charge meter. When it is full, the next shot blasts a whole area!";
  l.board = {.rows = {"GRYBGR", ".BYRGP.", ".YRGY.", "..G.B..", "GG..BB"}, .top = 410};
  l.shotColour = C::Green;
  // In a cell the second number counts bubbles and skips the dots: in "GG..BB" {4, 2} and {4, 3}
  // are the two B. So the green shot takes three G and the blue one three B, each filling half the
  // meter. The blast then takes eleven bubbles from rows 0 to 2; its picture goes back to scale
  // 0.7 while being hidden, so the next pass grows it from there again.
  l.script = chain({
      shot(13, {-60, 80}),
      pop({{3, 0}, {4, 0}, {4, 1}}),
      fill(0.5f),
      colour(C::Blue),
      shot(-13, {60, 80}),
      pop({{3, 1}, {4, 2}, {4, 3}}),
      fill(1, secs(0.2f)),
      chargedShotComesHome(l.shotHome),
      shot(-1, {0, 285}),
      now({show(ls::kBlastAOE)}),
      tween(ls::kBlastAOE, P::Scale, {4, 0, 0}, secs(0.5f)),
      now({setNow(ls::kBlastAOE, P::Scale, {0.7f, 0, 0}), hide(ls::kBlastAOE),
           popCells(cells({{0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {2, 0}, {2, 1}, {2, 2}, {2, 3}}))}),
      reset(),
  });
  // The pass ends with the charged shot, but the next begins by popping green.
  l.reset.after = {colourOf(ls::kShot, C::Green)};
  l.props = [](LessonBuilder& b) { b.meter({-290, -290}); };
  return l;
}

ls::Lesson chargedFill() {
  ls::Lesson l;
  l.id = l.layout = "ChargedFillTutorial";
  l.title = "Charge It Up";
  l.caption = "Tap the shooter to feed its bubble to the charge meter. A full meter gives a charged shot!";
  l.board = {.rows = {"RGBYRG", "YBRGBYR", "GRYBRG"}, .top = 400};
  l.shotColour = C::Yellow;
  // The target is the spot where b.meter puts the meter below; move both together. Once faded out,
  // the shot jumps back to {0, -200} unseen, so that shotIn shows the next bubble at the shooter.
  const Node feed = chain({
      move({-210, -84}),
      shotOut(secs(0.1f)),
      now({setNow(ls::kShot, P::Position, {0, -200, 0})}),
  });
  l.script = chain({
      together({setLine(0), setNowInChain(kHint, P::Alpha, {0, 0, 0})}),
      wait(secs(0.4f)),
      turn(-21),
      wait(secs(0.4f)),
      chain({tween(ls::kTouch, P::Alpha, {0, 0, 0}, secs(0.2f), engine::tween::Ease::Linear), lineOut(secs(0.1f)),
             rest()}),
      wait(secs(0.4f)),
      tap2(),
      feed,
      fill(0.5f),
      wait(secs(0.1f)),
      colour(C::Yellow),
      shotIn(secs(0.1f)),
      wait(secs(0.2f)),
      tap2(),
      feed,
      fill(1, secs(0.2f)),
      chargedShotComesHome(l.shotHome),
      wait(units(1)),
      shotOut(secs(0.2f)),
      wait(secs(0.2f)),
      wait(secs(0.6f)),
      now({resetBoard()}),
      chain({setLine(0),
             together({lineIn(secs(0.2f)), tween(kHint, P::Alpha, {0, 0, 0}, secs(0.2f), engine::tween::Ease::Linear),
                       shotIn(secs(0.2f))})}),
      reset(),
  });
  l.reset.after = {colourOf(ls::kShot, C::Yellow)};
  l.props = [](LessonBuilder& b) {
    b.meter({-210, -84});
    b.secondHand({12, -222});
  };
  return l;
}

ls::Lesson swapBubble() {
  ls::Lesson l;
  l.id = l.layout = "SwapBubbleTutorial";
  l.title = "Swap Bubbles";
  l.caption = "Tap the shooter to swap the bubble you shoot with the next one.";
  l.board = {.rows = {"RBYRB", "GGGG"}, .top = 403};
  l.shotHome = {0, -100};
  l.shotColour = C::Green;
  const ls::Target primary = ls::object("GOPivotPrimary"), secondary = ls::object("GOPivotSecondary");
  // The paths are local to the Queue group at {0, -200}, so their point {0, 100} is {0, -100} on
  // the layout, exactly l.shotHome. That lets the real shot replace the green bubble without a
  // visible jump.
  const std::vector<Vec3> p1{{86, -50, 0}, {86, -65, 0}, {0, 100, 0}};
  const std::vector<Vec3> p2{{0, 100, 0}, {0, 85, 0}, {86, -50, 0}};
  const Time swap = secs(0.2f);  // AnimationConstants::swapBubbleDuration
  // After the first swap kShot is shown and primary made transparent, because fly moves kShot and
  // not the queue's bubble. For the way back the two paths change owners: secondary now stands at
  // {86, -50}, where p1 starts, and primary at {0, 100}, where p2 starts. Only then does primary
  // become visible again and kShot hide.
  l.script = chain({
      setLine(0),
      chain({setNowInChain(ls::kTouch, P::Alpha, {0, 0, 0}), setNowInChain(ls::kLine, P::Alpha, {0, 0, 0}), rest()}),
      wait(units(1)),
      tap2(),
      together({path(primary, p1, swap), path(secondary, p2, swap)}),
      wait(secs(0.1f)),
      now({show(ls::kShot), setNow(primary, P::Alpha, {0, 0, 0})}),
      chain({setLine(0), lineIn(secs(0.2f)), setLine(0), wait(secs(0.2f))}),
      press(),
      fly({0, 238}, {popCells(cells({{1, 0}, {1, 1}, {1, 2}, {1, 3}}))}, homeAt(l.shotHome)),
      wait(units(1)),
      now({resetBoard()}),
      together({path(secondary, p1, swap), path(primary, p2, swap)}),
      wait(secs(0.1f)),
      now({setNow(primary, P::Alpha, {1, 0, 0}), hide(ls::kShot)}),
      setLine(0),
  });
  l.reset.positions = true;
  l.props = [](LessonBuilder& b) {
    engine::GameObject& queue = b.group(b.layer(LessonBuilder::Layer::Front), "Queue", {0, -200}, {1, 1});
    b.bubble(queue, "GOPivotSecondary", C::Red, {0, 100}, b.cellSize());
    b.bubble(queue, "GOPivotPrimary", C::Green, {86, -50}, b.cellSize());
    b.popup().GOShotBubble->setActive(false);
    b.secondHand({98, -262});
  };
  return l;
}

ls::Lesson timer() {
  ls::Lesson l;
  l.id = l.layout = "TimerTutorial";
  l.title = "Beat the Clock";
  l.caption = "The board keeps coming down! Pop the bubbles before they reach the bottom.";
  l.board = {
      .rows = {"GYPGYP", "YPGYPGY", "BBBBB", "RRRR", "YYY"}, .top = 607.5f, .rowStart = {-320, -384, -192, -128, -64}};
  l.shotHome = {0, -160};
  l.shotColour = C::Red;
  // The descent runs beside the shots. The red shot is spelled out as move, fade and return to {0,
  // -160}, which must equal l.shotHome. It pops the four R of row 3, so the three Y hanging below
  // fall; the blue shot then pops the five B of row 2. LocalY carries its value in y, and the grid
  // returns to 0 along with the board.
  l.script = chain({
      setLine(0),
      wait(units(1)),
      together({
          tween(ls::kGrid, P::LocalY, {0, -330, 0}, units(6), engine::tween::Ease::Linear),
          chain({
              turn(16, secs(0.7f)),
              wait(secs(0.1f)),
              press(),
              chain({move({-192, 246}), shotOut(secs(0.1f)),
                     now({setNow(ls::kShot, P::Position, {0, -160, 0}),
                          popCells(cells({{3, 0}, {3, 1}, {3, 2}, {3, 3}}))})}),
              wait(units(0.5f)),
              now({dropToLocal(cells({{4, 0}, {4, 1}, {4, 2}}), -200)}),
              chain({setLine(0), now({colourOf(ls::kShot, C::Blue)}),
                     together({lineIn(secs(0.2f)), shotIn(secs(0.2f))})}),
              press(),
              fly({0, 160}, {popCells(cells({{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}}))}, homeAt(l.shotHome)),
          }),
      }),
      now({setNow(ls::kGrid, P::LocalY, {0, 0, 0}), resetBoard()}),
      chain({now({colourOf(ls::kShot, C::Red)}), setLine(0), together({lineIn(secs(0.2f)), shotIn(secs(0.2f))})}),
  });
  l.reset.positions = true;
  return l;
}

/// The bird's two loops, acting on its picture (the first child): still at
/// rest, bobbing with squashed wings in flight.
std::vector<engine::AnimClip> birdClips() {
  // Takes plain function pointers, so the lambdas passed in cannot capture anything. Only the
  // child picture is changed, which leaves the parent's position free for the script's path to
  // move.
  auto onPicture = [](float (*bob)(float), float (*squash)(float)) {
    return [bob, squash](engine::GameObject& o, const engine::Pose&, float t) {
      if (engine::GameObject* pic = o.child(0)) {
        pic->transform().localPosition.y = bob(t);
        pic->transform().localScale = {1, squash(t), 1};
      }
    };
  };
  constexpr float kTwoPi = 6.2831853f;
  // At rest it sits still, so every pass starts from the same picture.
  engine::AnimClip idle{"animIdle", 1, true, onPicture([](float) { return 0.f; }, [](float) { return 1.f; }), true};
  // At t = 0.25 the picture is 6 up and at 0.75 it is 6 down, squashed to 0.86 of its height both
  // times.
  engine::AnimClip flying{"animFlying", 0.3f, true,
                          onPicture([](float t) { return 6 * std::sin(t * kTwoPi); },
                                    [](float t) { return 1 - 0.14f * std::abs(std::sin(t * kTwoPi)); })};
  return {idle, flying};
}

ls::Lesson bird() {
  ls::Lesson l;
  l.id = l.layout = "BirdTutorial";
  l.title = "Free the Bird";
  l.caption = "Pop the bubbles above the bird to open its way to the top.";
  l.board = {.rows = {"YRGBY", "BYGR", "RBYGB", "YRGB"}, .top = 370, .scale = 0.6f};
  l.shotColour = C::Green;
  const ls::Target bird = ls::object("GOAnimator");
  // The green shot pops one G in each row, and the path's last four points lead through those gaps
  // from the bottom up: {38, 172}, {76, 238}, {38, 304} and {0, 370}, 66 apart in height and
  // ending at the board's top. Changing the rows or the scale means changing these points too.
  l.script = chain({
      setLine(0),
      wait(units(1)),
      press(),
      fly({0, 106}, {popCells(cells({{0, 2}, {1, 2}, {2, 3}, {3, 2}}))}),
      now({play(bird, "animFlying", true)}),
      path(bird, {{-76, 106, 0}, {38, 106, 0}, {38, 172, 0}, {76, 238, 0}, {38, 304, 0}, {0, 370, 0}}, units(1)),
      now({play(bird, "animIdle", true)}),
      wait(units(1)),
      now({resetBoard()}),
      chain({setLine(0), together({lineIn(secs(0.2f)), shotIn(secs(0.2f))})}),
  });
  l.reset.positions = true;
  l.props = [](LessonBuilder& b) {
    // Placed at the path's first point, so the bird takes off without a jump. The picture is added
    // first because the clips act on child 0.
    engine::GameObject& g = b.group(b.layer(LessonBuilder::Layer::Front), "GOAnimator", {-76, 106}, {90, 90});
    b.image(g, "BirdPicture", "bird", {0, 0}, {96, 96});
    b.skeleton(g, birdClips());
  };
  return l;
}

}  // namespace

const std::vector<ls::Lesson>& lessons() {
  // Built on the first call and constant from then on, so pointers to its elements, as the
  // catalogue keeps them, stay valid.
  static const std::vector<ls::Lesson> all{shoot(), chargedShot(), chargedFill(), swapBubble(), timer(), bird()};
  return all;
}

}  // namespace basic_lessons
