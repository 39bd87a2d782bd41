#pragma once
// A runtime on a fake clock with a plain screen (the map's place) on a
// canvas and every lesson's layout registered; helpers that open a lesson,
// step it to a moment of a pass and take a snapshot of its stage.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/FrameDriver.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "foundation/ui/BaseScreen.h"
#include "foundation/ui/FoundationScenes.h"
#include "tutorials/flow/LessonLayout.h"
#include "tutorials/flow/TutorialBase.h"
#include "tutorials/flow/TutorialBubble.h"
#include "tutorials/scripts/LessonCatalogue.h"

namespace lesson_test {

/// What one object of a stage shows.
struct NodeState {
  std::string path;
  bool active = true;
  engine::Vec3 position, scale;
  float angle = 0, alpha = 1, fill = 1;
  std::string sprite;
  int colour = -2;
};
using Snapshot = std::vector<NodeState>;

inline void collect(engine::GameObject& g, const std::string& path, Snapshot& out) {
  NodeState s;
  s.path = path;
  s.active = g.activeSelf();
  s.position = g.transform().localPosition;
  s.scale = g.transform().localScale;
  s.angle = g.transform().localEulerAngles.z;
  if (auto* group = g.getComponent<engine::ui::CanvasGroup>())
    s.alpha = group->alpha;
  else if (auto* graphic = g.getComponent<engine::ui::Graphic>())
    s.alpha = graphic->alpha();
  if (auto* img = g.getComponent<engine::ui::Image>()) {
    s.sprite = img->sprite ? img->sprite->name : "";
    s.fill = img->fillAmount;
  }
  if (auto* b = g.getComponent<TutorialBubble>()) s.colour = static_cast<int>(b->color);
  out.push_back(s);
  for (std::size_t i = 0; i < g.childCount(); ++i) collect(*g.child(i), path + "/" + g.child(i)->name(), out);
}

inline Snapshot snapshot(TutorialBase& l) {
  Snapshot out;
  collect(*l.stage, "Stage", out);
  return out;
}

/// The first difference between two snapshots beyond `tolerance`, or "".
inline std::string difference(const Snapshot& a, const Snapshot& b, float tolerance = 1e-3f) {
  if (a.size() != b.size()) return "different object counts";
  auto near = [&](float x, float y) { return std::abs(x - y) <= tolerance * std::max(1.f, std::abs(x)); };
  auto nearV = [&](engine::Vec3 x, engine::Vec3 y) { return near(x.x, y.x) && near(x.y, y.y) && near(x.z, y.z); };
  for (std::size_t i = 0; i < a.size(); ++i) {
    const NodeState &x = a[i], &y = b[i];
    if (x.path != y.path) return "different objects: " + x.path + " / " + y.path;
    if (x.active != y.active) return x.path + " shown / hidden";
    if (!nearV(x.position, y.position)) return x.path + " position";
    if (!nearV(x.scale, y.scale)) return x.path + " scale";
    if (std::abs(std::remainder(x.angle - y.angle, 360.f)) > tolerance * 10) return x.path + " rotation";
    if (!near(x.alpha, y.alpha)) return x.path + " alpha";
    if (!near(x.fill, y.fill)) return x.path + " fill";
    if (x.sprite != y.sprite) return x.path + " picture " + x.sprite + " / " + y.sprite;
    if (x.colour != y.colour) return x.path + " colour";
  }
  return "";
}

class LessonFixture : public ::testing::Test {
 protected:
  LessonFixture() {
    canvas = &foundation_scenes::createCanvas(rt());
    screen = &foundation_scenes::addScreen(rt(), "LevelScreen", *canvas);
    lesson_catalogue::registerLayouts(rt());
    t.driver.step();
  }
  ~LessonFixture() override { t.runtime.shutdown(); }

  engine::Runtime& rt() { return t.runtime; }

  /// Opens the lesson at "Popups/Tutorials/<layout>" and steps until its
  /// script has started.
  TutorialBase& open(const std::string& layout) {
    TutorialBase* p = nullptr;
    screen->OpenPopup<TutorialBase>("Popups/Tutorials/" + layout, [&](TutorialBase& l) { p = &l; });
    const bool playing = t.driver.runUntil([&] { return p && p->seq.isActive(); }, 2);
    if (!playing) ADD_FAILURE() << layout << " did not start playing";
    return *p;
  }
  /// Opens a lesson of a test under its layout name.
  TutorialBase& open(const lesson_script::Lesson& lesson) {
    lesson_layout::registerLesson(rt(), lesson);
    return open(lesson.layout);
  }
  /// Seconds played in the current pass.
  static float inPass(TutorialBase& l) { return l.seq.elapsed(false); }
  /// Steps frames of the driver until the pass reaches `passSeconds` (into the next pass when it is behind).
  void stepTo(TutorialBase& l, float passSeconds) {
    const bool reached =
        t.driver.runUntil([&] { return inPass(l) + 1e-4f >= passSeconds && inPass(l) <= passSeconds + 0.05f; },
                          2.0 * l.seq.duration(false) + 1);
    if (!reached) ADD_FAILURE() << "the pass never showed " << passSeconds << " s";
  }

  engine::testing::TestRuntime t;
  engine::GameObject* canvas = nullptr;
  BaseScreen* screen = nullptr;
};

}  // namespace lesson_test
