#pragma once
// A headless runtime with a screen-space overlay canvas of a known size.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/testing/FrameDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiObject.h"

namespace engine::ui::testing {

struct UiFixture {
  engine::testing::TestRuntime t;
  Runtime& rt = t.runtime;
  GameObject* canvasObj = nullptr;
  Canvas* canvas = nullptr;

  explicit UiFixture(Vec2 screen = {1080, 1920}) {
    rt.service<Screen>().setSize(screen);
    canvasObj = &rt.createObject("Canvas");
    canvas = &canvasObj->addComponent<Canvas>();
  }

  /// A child with a RectTransform centred at `pos` (canvas units from the
  /// parent's centre) of `size`.
  GameObject& box(const std::string& name, GameObject& parent, Vec2 pos, Vec2 size) {
    GameObject& g = createUiObject(name, parent);
    auto& rect = rectOf(g);
    rect.sizeDelta = size;
    rect.setAnchoredPosition(pos);
    return g;
  }
  GameObject& box(const std::string& name, Vec2 pos, Vec2 size) { return box(name, *canvasObj, pos, size); }

  /// A box with an Image (a raycast target).
  Image& image(const std::string& name, GameObject& parent, Vec2 pos, Vec2 size) {
    return box(name, parent, pos, size).addComponent<Image>();
  }
  Image& image(const std::string& name, Vec2 pos, Vec2 size) { return image(name, *canvasObj, pos, size); }

  Input& input() { return rt.service<Input>(); }
  EventSystem& events() { return rt.service<EventSystem>(); }

  /// One frame in which the pointer goes down / moves / goes up at `p`.
  void down(Vec2 p, PointerButton b = PointerButton::Primary) {
    input().beginFrame();
    input().pointerDown(p, b);
    t.driver.step();
  }
  void moveTo(Vec2 p) {
    input().beginFrame();
    input().pointerMove(p);
    t.driver.step();
  }
  void up(Vec2 p) {
    input().beginFrame();
    input().pointerUp(p);
    t.driver.step();
  }
  void idle(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      input().beginFrame();
      t.driver.step();
    }
  }
  void tap(Vec2 p, PointerButton b = PointerButton::Primary) {
    down(p, b);
    up(p);
  }
};

}  // namespace engine::ui::testing
