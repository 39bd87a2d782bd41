/*
 * Turns a lesson's tree of steps into nested tweens and carries out the actions at its instants.
 * build() recurses over the tree and threads a running time through it, so that each instant knows
 * when in a pass it was due. When an instant fires, run() compares that moment with the clock,
 * keeps the lateness in late_ and hands each action to apply(); effects are built by the same
 * build() and then moved forward by that lateness. start() sets d_ and script_, which later
 * effects read, so it has to come before them. missing() walks the same tree but only reports what
 * the popup cannot resolve.
 */
#include "tutorials/flow/LessonPlayer.h"

#include <algorithm>
#include <memory>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "tutorials/flow/LessonSteps.h"
#include "tutorials/flow/TutorialBase.h"
#include "tutorials/flow/TutorialBubble.h"

namespace ls = lesson_script;
namespace tw = engine::tween;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// Distance between neighbouring cells in the row's own units, before the grid's scale:
// resetBoard() puts column 3 at x = 384.
constexpr float kCellStep = 128;
constexpr float kBoardFadeSeconds = 0.2f;

engine::SkeletonAnimation* skeletonOf(GameObject& obj) {
  return obj.getComponentInChildren<engine::SkeletonAnimation>(true);
}

// Gives the name used in the log and in missing(): the fixed actors answer with their object name,
// a cell reads like "cell (2, 3)".
std::string describe(const ls::Target& t) {
  switch (t.kind) {
    case ls::Target::Kind::Line: return "GOPredictionLine";
    case ls::Target::Kind::Hand: return "GOHand";
    case ls::Target::Kind::Touch: return "GOTouch";
    case ls::Target::Kind::Shot: return "GOShotBubble";
    case ls::Target::Kind::BlastAOE: return "GOBlastAOE";
    case ls::Target::Kind::Grid: return "GOGrid";
    case ls::Target::Kind::Cell:
      return "cell (" + std::to_string(t.cell.row) + ", " + std::to_string(t.cell.column) + ")";
    case ls::Target::Kind::Object: return t.name;
  }
  // Reached only by a kind outside the enum; it gives every path a return value.
  return t.name;
}

}  // namespace

LessonPlayer::LessonPlayer(TutorialBase& popup) : popup_(popup) {}

tw::Sequence LessonPlayer::start() {
  // Read before build(), which turns every Time into seconds through d_; a later change of the
  // popup's duration does not alter tweens already built.
  d_ = popup_.duration;
  tw::Sequence seq = tw::sequence(popup_.gameObject());
  script_ = seq;
  // Without a lesson the caller gets an empty sequence that does not loop.
  if (!popup_.lesson) return seq;
  // The script's own instants sit at offsets of a pass.
  const Clock clock = [seq] { return seq.elapsed(false); };
  float at = 0;
  seq.append(build(popup_.lesson->script, clock, at));
  seq.setLoops(tw::kInfiniteLoops, tw::LoopType::Restart);
  return seq;
}

// ---- building ------------------------------------------------------------------------

tw::Tween LessonPlayer::build(const ls::Node& node, const Clock& clock, float& at) {
  // `at` comes in as the moment this step starts and goes out as the moment it ends, both in
  // seconds of the pass. In a chain of a 0.5 s wait and a tween with delay 0.2 and time 1, it goes
  // 0, 0.5, 1.7, and an instant after them is due at 1.7. Each branch must add just what its tween
  // will take, or later instants would misjudge their lateness.
  GameObject& owner = popup_.gameObject();
  if (const auto* t = std::get_if<ls::Tween>(&node.step)) {
    at += t->delay.at(d_) + t->time.at(d_);
    return tween(*t);
  }
  if (const auto* p = std::get_if<ls::Path>(&node.step)) {
    const float seconds = p->time.at(d_);
    at += seconds;
    GameObject* obj = popup_.resolve(p->target);
    // A path without its object becomes a pause of the same length, so the steps after it keep
    // their moments.
    if (!obj) return tw::delayedCall(owner, seconds, {});
    tw::PathOptions o;
    o.space = tw::Space::Local;
    return tw::pathTo(obj->transform(), p->waypoints, seconds, o).setEase(tw::Ease::Linear);
  }
  if (const auto* w = std::get_if<ls::Wait>(&node.step)) {
    at += w->time.at(d_);
    return tw::delayedCall(owner, w->time.at(d_), {});
  }
  if (const auto* w = std::get_if<ls::WaitClip>(&node.step)) {
    // The clip's length is fixed here, while building; an object or skeleton that is not found
    // counts as 0 seconds.
    const float seconds = clipSeconds(*w);
    at += seconds;
    return tw::delayedCall(owner, seconds, {});
  }
  if (const auto* c = std::get_if<ls::Chain>(&node.step)) {
    tw::Sequence s = tw::sequence(owner);
    // `at` is passed on by reference, so each step begins where the one before it left off.
    for (const ls::Node& step : c->steps) s.append(build(step, clock, at));
    return s;
  }
  if (const auto* g = std::get_if<ls::Together>(&node.step)) {
    tw::Sequence s = tw::sequence(owner);
    const float begin = at;
    float end = at;
    for (const ls::Node& step : g->steps) {
      // Every member starts from its own copy of the group's start, and the latest end wins: from
      // 1, members of 0.5 s and 2 s leave `at` at 3.
      float a = begin;
      // The 0 is in the group's own time, while `a` counts in the time of the whole script or
      // effect.
      s.insert(0, build(step, clock, a));
      end = std::max(end, a);
    }
    at = end;
    return s;
  }
  const auto& now = std::get<ls::Now>(node.step);
  // The callback keeps its own copy of the actions, because the node may be a temporary: those
  // made for a pop, fade or drop are gone once startEffect() returns, before their tweens have
  // ended.
  auto actions = std::make_shared<const std::vector<ls::Action>>(now.actions);
  engine::Ref<TutorialBase> ref(&popup_);
  const float moment = at;
  return tw::delayedCall(owner, 0, [ref, actions, clock, moment] {
    // A frame seldom falls exactly on the moment: an instant due at 1.70 that runs at 1.72 is 0.02
    // s late. The lower bound of 0 keeps rounding from giving a negative lateness.
    if (TutorialBase* p = ref.get()) p->player().run(*actions, std::max(0.f, clock() - moment));
  });
}

tw::Tween LessonPlayer::tween(const ls::Tween& t) {
  const float seconds = t.time.at(d_);
  GameObject* obj = popup_.resolve(t.target);
  // Stays empty when the target is not found, or lacks the component that Alpha or Fill needs; the
  // code after the switch then puts a pause in its place.
  tw::Tween out;
  if (obj) {
    engine::Transform& tr = obj->transform();
    const Vec3 v = t.value;
    switch (t.prop) {
      case ls::Prop::Angle: out = tw::localRotateTo(tr, v.x, seconds, tw::RotateMode::Beyond360); break;
      case ls::Prop::Turn: out = tw::rotateBy(tr, v.x, seconds); break;
      case ls::Prop::Alpha:
        // A fade group is preferred to a graphic on the same object; set() chooses in the same
        // order, so a tween and an instant set act on the same alpha.
        if (auto* group = obj->getComponent<engine::ui::CanvasGroup>())
          out = tw::fade(*group, v.x, seconds);
        else if (auto* graphic = obj->getComponent<engine::ui::Graphic>())
          out = tw::fade(*graphic, v.x, seconds);
        break;
      case ls::Prop::Scale: out = tw::scaleTo(tr, v.x, seconds); break;
      case ls::Prop::ScaleY: out = tw::scaleY(tr, v.y, seconds); break;
      case ls::Prop::ScaleXYZ: out = tw::scaleTo(tr, v, seconds); break;
      case ls::Prop::Position: {
        engine::Transform* p = &tr;
        // Writes x and y only, so the object keeps its depth.
        out = tw::to<Vec2>(
            tw::TweenTarget(*obj), [p] { return p->localPosition.xy(); },
            [p](Vec2 xy) {
              p->localPosition.x = xy.x;
              p->localPosition.y = xy.y;
            },
            Vec2{v.x, v.y}, seconds);
        break;
      }
      case ls::Prop::LocalY: out = tw::localMoveY(tr, v.y, seconds); break;
      case ls::Prop::Fill:
        if (auto* img = obj->getComponent<engine::ui::Image>()) out = tw::fillTo(*img, v.x, seconds);
        break;
    }
  }
  if (!out) {
    engine::log::error("Lesson {}: nothing to tween on {}; the step only takes its time", popup_.gameObject().name(),
                       describe(t.target));
    out = tw::delayedCall(popup_.gameObject(), seconds, {});
  } else {
    out.setEase(t.ease);
  }
  if (t.delay.at(d_) > 0) out.setDelay(t.delay.at(d_));
  return out;
}

float LessonPlayer::clipSeconds(const ls::WaitClip& w) const {
  GameObject* obj = popup_.resolve(w.target);
  engine::SkeletonAnimation* skel = obj ? skeletonOf(*obj) : nullptr;
  return skel ? skel->clipDuration(w.clip) : 0.f;
}

// ---- instants -------------------------------------------------------------------------

void LessonPlayer::run(const std::vector<ls::Action>& actions, float lateSeconds) {
  // Put back at the end, so that a run() started from inside one of these actions cannot change
  // the lateness the remaining ones see.
  const float before = late_;
  late_ = lateSeconds;
  for (const ls::Action& a : actions) apply(a);
  late_ = before;
}

void LessonPlayer::startEffect(const ls::Node& node) {
  // An effect's instants are measured on the script's endless clock, from the
  // moment the effect began: an effect ends at its last instant, where its own
  // time stops.
  const tw::Sequence script = script_;
  // The moment the instant was due, not the moment it ran: at 1.72 with a lateness of 0.02 the
  // origin is 1.70, and an instant 0.5 s into the effect is due at 2.20.
  const float origin = script.elapsed() - late_;
  const Clock clock = [script, origin] { return script.elapsed() - origin; };
  tw::Sequence fx = tw::sequence(popup_.gameObject());
  // Starts at 0 because the effect's clock counts from its own origin, not from the start of the
  // pass.
  float at = 0;
  fx.append(build(node, clock, at));
  // Skips the part of the effect that should already have passed, so a slow frame does not shift
  // its end.
  fx.goTo(late_);
}

// The immediate counterpart of tween(): each property reads the same component of the value there
// and here. Keep the two in step when adding a property.
void LessonPlayer::set(GameObject& obj, ls::Prop prop, Vec3 v) {
  engine::Transform& tr = obj.transform();
  switch (prop) {
    case ls::Prop::Angle: tr.localEulerAngles.z = v.x; break;
    // Adds to the present angle, so running it twice turns the object twice; Angle above gives the
    // same result however often it runs.
    case ls::Prop::Turn: tr.localEulerAngles.z += v.x; break;
    case ls::Prop::Alpha:
      if (auto* group = obj.getComponent<engine::ui::CanvasGroup>())
        group->alpha = v.x;
      else if (auto* graphic = obj.getComponent<engine::ui::Graphic>())
        graphic->setAlpha(v.x);
      break;
    case ls::Prop::Scale: tr.localScale = {v.x, v.x, v.x}; break;
    case ls::Prop::ScaleY: tr.localScale.y = v.y; break;
    case ls::Prop::ScaleXYZ: tr.localScale = v; break;
    case ls::Prop::Position:
      tr.localPosition.x = v.x;
      tr.localPosition.y = v.y;
      break;
    case ls::Prop::LocalY: tr.localPosition.y = v.y; break;
    case ls::Prop::Fill:
      if (auto* img = obj.getComponent<engine::ui::Image>()) img->fillAmount = v.x;
      break;
  }
}

std::vector<ls::Cell> LessonPlayer::select(const ls::Selector& s) const {
  // Listed cells win over a row, and a row wins over colours. The list is returned as written,
  // even with cells the board does not have, so callers check each one.
  if (!s.cells.empty()) return s.cells;
  std::vector<ls::Cell> out;
  for (const ls::Cell& c : popup_.allCells()) {
    if (s.row >= 0) {
      if (c.row == s.row) out.push_back(c);
      continue;
    }
    // Chosen by the colour the bubble has now, so an earlier Colour action changes the result.
    // Cells without a mock bubble are left out, and a selector with nothing set gives no cells.
    const TutorialBubble* b = popup_.bubbleOf(ls::cell(c.row, c.column));
    if (b && std::find(s.colours.begin(), s.colours.end(), b->color) != s.colours.end()) out.push_back(c);
  }
  return out;
}

void LessonPlayer::mark(const std::vector<ls::Cell>& cells, bool keep) {
  // Clears the earlier markers before taking new ones; with `keep` the new ones are added to those
  // already showing.
  if (!keep) popup_.resetAOEAnimators();
  for (const ls::Cell& c : cells) {
    GameObject* cell = popup_.cellAt(c);
    if (!cell) continue;
    GameObject* marker = popup_.getAoeAnimator();
    if (!marker) break;  // the pool is used up: the rest get none
    marker->setActive(true);
    // Marker and cell have different parents, so the place goes through the lesson's space and
    // back into the marker's parent.
    const Vec2 at = popup_.toLocal(*marker->parent(), popup_.lessonPoint(*cell));
    marker->transform().localPosition.x = at.x;
    marker->transform().localPosition.y = at.y;
  }
}

// Builds the drop without starting it. End heights are worked out here from where the cells stand
// now, so each cell gets its own end even when they share one Height.
ls::Node LessonPlayer::dropNode(const ls::Action& a) {
  std::vector<ls::Node> falls;
  for (const ls::Cell& c : select(a.cells)) {
    GameObject* cell = popup_.cellAt(c);
    if (!cell || !cell->parent()) continue;
    Vec2 p = popup_.lessonPoint(*cell);
    switch (a.height.from) {
      case ls::Height::From::Fixed: p.y = a.height.value; break;
      // For a cell at height 100, a value of -300 gives an end at -200 in the lesson's space,
      // which is then converted to the row's local y.
      case ls::Height::From::Own: p.y += a.height.value; break;
      case ls::Height::From::Other:
        // If the other object is not found, p.y stays the cell's own height, so the cell fades
        // without falling.
        if (GameObject* other = popup_.resolve(a.height.other)) p.y = popup_.lessonPoint(*other).y + a.height.value;
        break;
      case ls::Height::From::Local: break;
    }
    // A Local height is already in the row's units and is used as it stands; the other kinds are
    // converted from the lesson's space.
    const float localY =
        a.height.from == ls::Height::From::Local ? a.height.value : popup_.toLocal(*cell->parent(), p).y;
    const ls::Target t = ls::cell(c.row, c.column);
    falls.push_back(lesson_steps::tween(t, ls::Prop::Alpha, {0, 0, 0}, ls::units(0.5f), tw::Ease::Linear));
    falls.push_back(lesson_steps::tween(t, ls::Prop::LocalY, {0, localY, 0}, ls::units(0.5f), tw::Ease::InQuad));
  }
  return lesson_steps::together(std::move(falls));
}

void LessonPlayer::apply(const ls::Action& a) {
  using K = ls::Action::Kind;
  // May be null, and not every action needs a target; the cases that use it test it first, so an
  // action without its object does nothing.
  GameObject* obj = popup_.resolve(a.target);
  switch (a.kind) {
    case K::Colour:
      if (TutorialBubble* b = popup_.bubbleOf(a.target)) b->setupForColor(a.colour);
      return;
    case K::Show:
    case K::Hide:
      if (obj) obj->setActive(a.kind == K::Show);
      return;
    case K::Set:
      if (obj) set(*obj, a.prop, a.value);
      return;
    case K::Spin:
      if (TutorialBubble* b = popup_.bubbleOf(a.target)) b->setupForChargedShot();
      return;
    case K::PutAt:
      // Goes through the lesson's space because the two objects may have different parents; only x
      // and y move.
      if (GameObject* where = popup_.resolve(a.other); obj && where && obj->parent()) {
        const Vec2 at = popup_.toLocal(*obj->parent(), popup_.lessonPoint(*where));
        obj->transform().localPosition.x = at.x;
        obj->transform().localPosition.y = at.y;
      }
      return;
    case K::Mark: mark(select(a.cells), a.keep); return;
    case K::Unmark: popup_.resetAOEAnimators(); return;
    case K::Reset: popup_.resetBubbles(); return;
    case K::Rest: popup_.resetPredictionLine(); return;
    case K::Play:
      if (obj) {
        obj->setActive(true);
        if (engine::SkeletonAnimation* skel = skeletonOf(*obj)) skel->setAnimation(0, a.clip, a.loop);
      }
      return;
    // The cells are chosen once, as the action runs; recolouring them afterwards does not change
    // which ones the effect touches. Fade and Drop work the same way.
    case K::Pop: startEffect(lesson_steps::pop(select(a.cells))); return;
    case K::Fade: startEffect(lesson_steps::fade(select(a.cells))); return;
    case K::Drop: startEffect(dropNode(a)); return;
    case K::Effect:
      if (a.node) startEffect(*a.node);
      return;
    case K::Rocket: {
      GameObject* via = popup_.cellAt(a.via);
      GameObject* to = popup_.cellAt(a.to);
      if (!obj || !via || !to || !obj->parent()) return;
      GameObject& parent = *obj->parent();
      const Vec2 v = popup_.toLocal(parent, popup_.lessonPoint(*via));
      const Vec2 e = popup_.toLocal(parent, popup_.lessonPoint(*to));
      tw::PathOptions o;
      o.space = tw::Space::Local;
      o.lookAhead = 0.01f;
      o.orientationOffsetDegrees = -90;  // the rocket's picture points up
      // This tween does not go through startEffect(), so it has to be moved forward by the
      // lateness here: with d = 1.2 and 0.02 s late, 1.18 s of flight remain.
      tw::pathTo(obj->transform(), {Vec3{v, 0}, Vec3{e, 0}}, d_, o).setEase(tw::Ease::Linear).goTo(late_);
      return;
    }
  }
}

void LessonPlayer::resetBoard() {
  const ls::Lesson* lesson = popup_.lesson;
  if (!lesson) return;
  const ls::Reset& r = lesson->reset;
  // Applied directly, not through run(), so the lateness of the instant that asked for the reset
  // still holds for these actions and for the fades below.
  for (const ls::Action& a : r.before) apply(a);
  std::vector<ls::Node> fades;
  for (const ls::Cell& c : popup_.allCells()) {
    GameObject* cell = popup_.cellAt(c);
    engine::Transform& tr = cell->transform();
    // Scale jumps back at once, while alpha is only gathered into the fades that start after the
    // loop.
    tr.localScale = {1, 1, 1};
    const auto rowX = std::find_if(r.rowX.begin(), r.rowX.end(), [&](const auto& p) { return p.first == c.row; });
    // A column beyond the row's list falls through to the regular spacing: with three x values,
    // column 1 takes the second, while column 3 goes to 384 if `positions` is set and otherwise
    // stays where it is. Both branches set y to 0, which undoes a drop.
    if (rowX != r.rowX.end() && static_cast<std::size_t>(c.column) < rowX->second.size())
      tr.localPosition = {rowX->second[static_cast<std::size_t>(c.column)], 0, 0};
    else if (r.positions)
      tr.localPosition = {kCellStep * static_cast<float>(c.column), 0, 0};
    fades.push_back(lesson_steps::tween(ls::cell(c.row, c.column), ls::Prop::Alpha, {1, 0, 0},
                                        ls::secs(kBoardFadeSeconds), tw::Ease::Linear));
  }
  startEffect(lesson_steps::together(std::move(fades)));
  // These run straight after the fades have been started and do not wait for them to end.
  for (const ls::Action& a : r.after) apply(a);
}

// ---- checks ----------------------------------------------------------------------------

void LessonPlayer::check(const ls::Target& t, ls::Prop prop, std::vector<std::string>& out) const {
  GameObject* obj = popup_.resolve(t);
  if (!obj) {
    out.push_back(describe(t));
    return;
  }
  // Only Alpha and Fill depend on a component; the other properties act on the transform, so
  // finding the object is enough.
  const bool ok = [&] {
    switch (prop) {
      case ls::Prop::Alpha:
        return obj->getComponent<engine::ui::CanvasGroup>() != nullptr ||
               obj->getComponent<engine::ui::Graphic>() != nullptr;
      case ls::Prop::Fill: return obj->getComponent<engine::ui::Image>() != nullptr;
      default: return true;
    }
  }();
  if (!ok) out.push_back(describe(t) + " (nothing to fade or fill)");
}

void LessonPlayer::check(const ls::Action& a, std::vector<std::string>& out) const {
  using K = ls::Action::Kind;
  // Tests listed cells only: those picked by row or colour come from the board itself when the
  // action runs.
  auto needCells = [&](const ls::Selector& s) {
    for (const ls::Cell& c : s.cells)
      if (!popup_.cellAt(c)) out.push_back(describe(ls::cell(c.row, c.column)));
  };
  switch (a.kind) {
    case K::Colour:
    case K::Spin:
      if (!popup_.bubbleOf(a.target)) out.push_back(describe(a.target) + " (no mock bubble)");
      return;
    case K::Show:
    // Position serves here as a property that asks for no component, so only the object's presence
    // is tested.
    case K::Hide: check(a.target, ls::Prop::Position, out); return;
    case K::Set: check(a.target, a.prop, out); return;
    case K::PutAt:
      check(a.target, ls::Prop::Position, out);
      check(a.other, ls::Prop::Position, out);
      return;
    case K::Mark:
    case K::Unmark:
      if (!popup_.objects.count("GOAOEAnimators")) out.push_back("GOAOEAnimators");
      needCells(a.cells);
      return;
    case K::Play: {
      GameObject* obj = popup_.resolve(a.target);
      engine::SkeletonAnimation* skel = obj ? skeletonOf(*obj) : nullptr;
      // Reports a missing object, a missing skeleton and a missing clip with the same message.
      if (!skel || !skel->hasClip(a.clip)) out.push_back(describe(a.target) + " (no clip " + a.clip + ")");
      return;
    }
    case K::Pop:
    case K::Fade:
    case K::Drop:
      needCells(a.cells);
      if (a.kind == K::Drop && a.height.from == ls::Height::From::Other) check(a.height.other, ls::Prop::Position, out);
      return;
    case K::Effect:
      if (a.node) check(*a.node, out);
      return;
    case K::Rocket:
      check(a.target, ls::Prop::Position, out);
      // Wraps the two cells in a selector so that the same test covers them.
      needCells(ls::Selector{{a.via, a.to}, {}, -1});
      return;
    case K::Reset:
    // Neither names anything itself; the reset's own actions are checked by missing().
    case K::Rest: return;
  }
}

void LessonPlayer::check(const ls::Node& node, std::vector<std::string>& out) const {
  if (const auto* t = std::get_if<ls::Tween>(&node.step)) return check(t->target, t->prop, out);
  if (const auto* p = std::get_if<ls::Path>(&node.step)) return check(p->target, ls::Prop::Position, out);
  if (const auto* w = std::get_if<ls::WaitClip>(&node.step)) {
    GameObject* obj = popup_.resolve(w->target);
    engine::SkeletonAnimation* skel = obj ? skeletonOf(*obj) : nullptr;
    if (!skel || !skel->hasClip(w->clip)) out.push_back(describe(w->target) + " (no clip " + w->clip + ")");
    return;
  }
  if (const auto* c = std::get_if<ls::Chain>(&node.step)) {
    for (const ls::Node& n : c->steps) check(n, out);
    return;
  }
  if (const auto* g = std::get_if<ls::Together>(&node.step)) {
    for (const ls::Node& n : g->steps) check(n, out);
    return;
  }
  // A Wait falls through every test, as it refers to no object.
  if (const auto* now = std::get_if<ls::Now>(&node.step))
    for (const ls::Action& a : now->actions) check(a, out);
}

std::vector<std::string> LessonPlayer::missing() const {
  std::vector<std::string> out;
  const ls::Lesson* lesson = popup_.lesson;
  if (!lesson) return {"the lesson"};
  // These five are required even if no step uses them. The blast object is not among them and is
  // reported only where a step or action names it.
  for (const auto* t : {&ls::kLine, &ls::kHand, &ls::kTouch, &ls::kShot, &ls::kGrid})
    if (!popup_.resolve(*t)) out.push_back(describe(*t));
  check(lesson->script, out);
  for (const auto* list : {&lesson->reset.before, &lesson->reset.after})
    for (const ls::Action& a : *list) check(a, out);
  for (const std::string& name : lesson->unmarkAlso)
    if (!popup_.objects.count(name)) out.push_back(name);
  // One object is often used by many steps; sorting brings equal names together, as unique() drops
  // only neighbouring repeats.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}
