/*
 * Builds the node trees that lessons are written in. Small constructors wrap the script's structs
 * into a Node, selectors and actions are plain values carried inside other nodes, and the
 * vocabulary at the end composes them into whole steps such as press, fly and shot. The functions
 * play nothing and keep no state between calls; each returns a value for the caller to place in a
 * larger chain. Steps do depend on how earlier ones leave the hand, ring, line and shot, so their
 * order in a chain matters.
 */
#include "tutorials/flow/LessonSteps.h"

#include <algorithm>

namespace lesson_steps {

namespace ls = lesson_script;
using engine::tween::Ease;
using ls::secs;
using ls::units;

// ---- structure ------------------------------------------------------------------------

Node chain(std::vector<Node> steps) { return Node{ls::Chain{std::move(steps)}}; }
Node together(std::vector<Node> steps) { return Node{ls::Together{std::move(steps)}}; }

Node tween(const Target& target, Prop prop, engine::Vec3 value, Time time, Ease ease, Time delay) {
  return Node{ls::Tween{target, prop, value, time, ease, delay}};
}

// Unlike setNow, which is an action and has to sit inside now(), this is a node, so it can stand
// directly in a chain or beside other tweens in together(), as tap2 uses it.
Node setNowInChain(const Target& target, Prop prop, engine::Vec3 value) {
  return tween(target, prop, value, {}, Ease::Linear);
}

Node path(const Target& target, std::vector<engine::Vec3> waypoints, Time time) {
  return Node{ls::Path{target, std::move(waypoints), time}};
}

Node wait(Time time) { return Node{ls::Wait{time}}; }
Node waitClip(const Target& target, std::string clip) { return Node{ls::WaitClip{target, std::move(clip)}}; }
Node now(std::vector<Action> actions) { return Node{ls::Now{std::move(actions)}}; }

// ---- cells ----------------------------------------------------------------------------------

Selector cells(std::vector<Cell> list) { return Selector{std::move(list), {}, -1}; }
// A Selector holds cells, colours and a row, in that order. Each builder fills one and leaves the
// others empty, with -1 for no row.
Selector coloured(ColorBubbleType k) { return Selector{{}, {k}, -1}; }
Selector colouredAny(std::vector<ColorBubbleType> ks) { return Selector{{}, std::move(ks), -1}; }
Selector row(int r) { return Selector{{}, {}, r}; }

// ---- actions --------------------------------------------------------------------------------

namespace {
// Fields that a builder does not set afterwards keep Action's defaults. The target stays empty for
// actions that work on cells, the board or the hand.
Action make(Action::Kind kind, const Target& target = {}) {
  Action a;
  a.kind = kind;
  a.target = target;
  return a;
}
}  // namespace

Action colourOf(const Target& target, ColorBubbleType k) {
  Action a = make(Action::Kind::Colour, target);
  a.colour = k;
  return a;
}
Action show(const Target& target) { return make(Action::Kind::Show, target); }
Action hide(const Target& target) { return make(Action::Kind::Hide, target); }
Action setNow(const Target& target, Prop prop, engine::Vec3 value) {
  Action a = make(Action::Kind::Set, target);
  a.prop = prop;
  a.value = value;
  return a;
}
Action spinOf(const Target& target) { return make(Action::Kind::Spin, target); }
Action putAt(const Target& target, const Target& where) {
  Action a = make(Action::Kind::PutAt, target);
  a.other = where;
  return a;
}
Action mark(Selector s, bool keep) {
  Action a = make(Action::Kind::Mark);
  a.cells = std::move(s);
  a.keep = keep;
  return a;
}
Action unmark() { return make(Action::Kind::Unmark); }
Action resetBoard() { return make(Action::Kind::Reset); }
Action restHand() { return make(Action::Kind::Rest); }
Action play(const Target& target, std::string clip, bool loop) {
  Action a = make(Action::Kind::Play, target);
  a.clip = std::move(clip);
  a.loop = loop;
  return a;
}
Action popCells(Selector s) {
  Action a = make(Action::Kind::Pop);
  a.cells = std::move(s);
  return a;
}
Action fadeCells(Selector s) {
  Action a = make(Action::Kind::Fade);
  a.cells = std::move(s);
  return a;
}
// The four drop builders make the same kind of action; the From tag decides what the number is
// measured against.
Action dropTo(Selector s, float height) {
  Action a = make(Action::Kind::Drop);
  a.cells = std::move(s);
  a.height = {ls::Height::From::Fixed, height, {}};
  return a;
}
Action dropToLocal(Selector s, float localHeight) {
  Action a = make(Action::Kind::Drop);
  a.cells = std::move(s);
  a.height = {ls::Height::From::Local, localHeight, {}};
  return a;
}
Action dropBy(Selector s, float by) {
  Action a = make(Action::Kind::Drop);
  a.cells = std::move(s);
  a.height = {ls::Height::From::Own, by, {}};
  return a;
}
// The one drop that fills Height's third field, since its height is taken from another target.
// With `by` left at 0 the cells go to exactly that target's height.
Action dropToHeightOf(Selector s, const Target& other, float by) {
  Action a = make(Action::Kind::Drop);
  a.cells = std::move(s);
  a.height = {ls::Height::From::Other, by, other};
  return a;
}
// A Node can hold actions through Now, so an action cannot hold a Node by value without the type
// containing itself. The shared pointer breaks that circle, and copies of the action share one
// tree, const so that none can change it for the others.
Action effect(Node node) {
  Action a = make(Action::Kind::Effect);
  a.node = std::make_shared<const Node>(std::move(node));
  return a;
}
Action rocket(const Target& target, Cell via, Cell to) {
  Action a = make(Action::Kind::Rocket, target);
  a.via = via;
  a.to = to;
  return a;
}

// ---- the vocabulary ----------------------------------------------------------------------

Node setLine(float degrees) { return setNowInChain(ls::kLine, Prop::Angle, {degrees, 0, 0}); }

// Angle, Alpha and Scale carry their single number in x, with y and z left at 0; Position uses x
// and y.
Node turn(float degrees, Time over, Time after) {
  return tween(ls::kLine, Prop::Angle, {degrees, 0, 0}, over, Ease::InOutSine, after);
}

Node lineIn(Time t) { return tween(ls::kLine, Prop::Alpha, {1, 0, 0}, t, Ease::Linear); }
Node lineOut(Time t) { return tween(ls::kLine, Prop::Alpha, {0, 0, 0}, t, Ease::Linear); }
Node shotIn(Time t) { return tween(ls::kShot, Prop::Alpha, {1, 0, 0}, t, Ease::Linear); }
Node shotOut(Time t) { return tween(ls::kShot, Prop::Alpha, {0, 0, 0}, t, Ease::Linear); }

Node rest() { return now({restHand()}); }

// The three opening tweens differ in length, and the longest sets when the line starts to fade. At
// d = 1 s the hand takes 0.5 s and outlasts both 0.2 s ring tweens, so the press lasts 0.5 + 0.1 =
// 0.6 s. REST has to close the step because the tweens leave the hand at -20 and the ring
// invisible and enlarged.
Node press(PressOptions o) {
  std::vector<Action> closing{restHand()};
  if (o.unmark) closing.push_back(unmark());
  return chain({
      together({
          tween(ls::kHand, Prop::Angle, {-20, 0, 0}, units(0.5f), Ease::InOutSine),
          tween(ls::kTouch, Prop::Alpha, {0, 0, 0}, o.ring, Ease::Linear),
          tween(ls::kTouch, Prop::Scale, {1.3f, 0, 0}, secs(0.2f), Ease::OutQuad),
      }),
      lineOut(o.lineOut),
      now(std::move(closing)),
  });
}

Node fly(engine::Vec2 to, std::vector<Action> then, FlyOptions o) {
  // The jump home comes after the fade, so it is not seen, and before `then`, so those actions
  // find the shot already at home and may place it elsewhere.
  std::vector<Action> end{setNow(ls::kShot, Prop::Position, {o.home.x, o.home.y, 0})};
  end.insert(end.end(), std::make_move_iterator(then.begin()), std::make_move_iterator(then.end()));
  std::vector<Node> vanish{shotOut(o.vanish)};
  vanish.insert(vanish.end(), std::make_move_iterator(o.withVanish.begin()),
                std::make_move_iterator(o.withVanish.end()));
  std::vector<Node> steps{move(to)};
  // A Time has a part in seconds and a part in units, so both must be zero before the wait is left
  // out.
  if (o.hold.seconds != 0 || o.hold.units != 0) steps.push_back(wait(o.hold));
  // A lone fade goes into the chain as it is; together() is needed only when withVanish adds
  // something beside it.
  steps.push_back(vanish.size() == 1 ? std::move(vanish.front()) : together(std::move(vanish)));
  steps.push_back(now(std::move(end)));
  return chain(std::move(steps));
}

Node move(engine::Vec2 to) { return tween(ls::kShot, Prop::Position, {to.x, to.y, 0}, units(0.5f), Ease::Linear); }

// Alpha is set first because an earlier fly leaves the shot faded out, and lineIn is needed
// because press ends with the line gone. At d = 1 s the parts add up to 0.2 + 1 + 0.6 + 0.71 =
// 2.51 s.
Node shot(float degrees, engine::Vec2 to, std::vector<Action> then) {
  return chain({
      setNowInChain(ls::kShot, Prop::Alpha, {1, 0, 0}),
      lineIn(secs(0.2f)),
      turn(degrees),
      press(),
      fly(to, std::move(then)),
  });
}

Node colour(ColorBubbleType k) { return now({colourOf(ls::kShot, k)}); }

// Every cell's tweens start together, so the length is d/2 however long the list is: two cells
// give four parallel tweens. The cells stay invisible and enlarged until another step sets them
// back.
Node pop(std::vector<Cell> list) {
  std::vector<Node> steps;
  for (const Cell& c : list) {
    const Target t = ls::cell(c.row, c.column);
    steps.push_back(tween(t, Prop::Alpha, {0, 0, 0}, units(0.5f)));
    steps.push_back(tween(t, Prop::Scale, {1.5f, 0, 0}, units(0.5f)));
  }
  return together(std::move(steps));
}

Node fade(std::vector<Cell> list) {
  std::vector<Node> steps;
  for (const Cell& c : list) steps.push_back(tween(ls::cell(c.row, c.column), Prop::Alpha, {0, 0, 0}, units(0.5f)));
  return together(std::move(steps));
}

// The release lasts as long as its slowest part. At d = 1 s that is the hand's 0.5 s, giving 1.8 s
// in all; at d = 0.6 s the hand needs only 0.3 s and the ring's 0.4 s fade decides, giving 1.7 s.
Node tap2(const SecondHand& n) {
  const Target hand = ls::object(n.hand), ring = ls::object(n.ring), hint = ls::object(n.hint);
  // Zero-length tweens put the hand in its raised pose and hide the ring, so each pass starts
  // alike.
  return chain({
      together({setNowInChain(hand, Prop::Angle, {-20, 0, 0}), setNowInChain(ring, Prop::Alpha, {0, 0, 0})}),
      tween(hint, Prop::Alpha, {1, 0, 0}, secs(0.2f), Ease::Linear),
      together({tween(hand, Prop::Angle, {20, 0, 0}, secs(0.4f), Ease::InOutSine),
                tween(ring, Prop::Alpha, {1, 0, 0}, secs(0.2f), Ease::Linear)}),
      wait(secs(0.2f)),
      together({tween(hand, Prop::Angle, {-20, 0, 0}, units(0.5f), Ease::InOutSine),
                tween(ring, Prop::Alpha, {0, 0, 0}, secs(0.4f), Ease::Linear),
                tween(ring, Prop::Scale, {1.3f, 0, 0}, secs(0.2f))}),
      wait(secs(0.2f)),
      tween(hint, Prop::Alpha, {0, 0, 0}, secs(0.2f), Ease::Linear),
      wait(secs(0.1f)),
  });
}

Node spin() { return now({spinOf(ls::kShot)}); }

// The wait leaves the final board in view before it is reset. Line and shot fade in only
// afterwards, over the restored board.
Node reset() {
  return chain({
      wait(secs(0.6f)),
      now({resetBoard()}),
      together({lineIn(secs(0.2f)), shotIn(secs(0.2f))}),
  });
}

}  // namespace lesson_steps
