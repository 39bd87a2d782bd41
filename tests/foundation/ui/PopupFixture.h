#pragma once
// A screen under a canvas and popup layouts that record what happens to them.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/Clips.h"
#include "engine/input/Input.h"
#include "engine/testing/FrameDriver.h"
#include "engine/ui/Resources.h"
#include "foundation/ui/BaseScreen.h"

namespace popup_test {

using Log = std::vector<std::string>;

class RecordingPopup : public Popup {
 public:
  // Stays null in the touch and animated layouts, so each hook tests it before writing.
  std::shared_ptr<Log> log;
  // Counts even when no log is attached.
  int saveDataHeard = 0;
  void ESaveDataUpdated(const nlohmann::json&) override {
    ++saveDataHeard;
    if (log) log->push_back("hub event");
  }

 protected:
  void onPopupAwake() override {
    // The layout sets the log after addComponent has returned, so this entry appears only if the
    // hook runs later than that.
    if (log) log->push_back("creation");
  }
  void onPopupStart() override {
    if (log) log->push_back("popup first frame");
  }
};

struct PopupFixture {
  engine::testing::TestRuntime t;
  // Owned by the runtime, like screen below. Both pointers are valid only while those objects
  // live.
  engine::GameObject* canvas = nullptr;
  BaseScreen* screen = nullptr;
  std::shared_ptr<Log> log = std::make_shared<Log>();

  /// The screen's popup layer under the canvas, once the first popup made it.
  engine::GameObject* layer() const { return canvas->find("Popups"); }
  /// Panels and popups on screen (in the popup layer).
  std::size_t onScreen() const {
    const engine::GameObject* l = layer();
    return l ? l->childCount() : 0;
  }

  PopupFixture() {
    canvas = &t.runtime.createObject("Canvas");
    auto& s = t.runtime.createObject("Screen").addComponent<BaseScreen>();
    // Has to be set before the step at the end of the constructor, which runs the screen's first
    // frame.
    s.Canvas = engine::Ref<engine::GameObject>(canvas);
    screen = &s;
    // A local copy for the lambda to capture by value, so the layout keeps the log alive by itself
    // and does not depend on the fixture's address.
    auto shared = log;
    t.runtime.service<engine::ui::Resources>().add("Popups/TestPopup", {"TestPopup", [shared](engine::GameObject& g) {
                                                                          auto& p = g.addComponent<RecordingPopup>();
                                                                          p.log = shared;
                                                                        }});
    t.runtime.service<engine::ui::Resources>().add(
        "Popups/TouchPopup",
        {"TouchPopup", [](engine::GameObject& g) { g.addComponent<RecordingPopup>().closeOnOutsideTouch = true; }});
    t.runtime.service<engine::ui::Resources>().add("Popups/AnimatedPopup",
                                                   {"AnimatedPopup", [](engine::GameObject& g) {
                                                      // The animator goes on before the popup, so it is
                                                      // already there when the popup component is added.
                                                      auto& a = g.addComponent<engine::Animator>();
                                                      a.addState(engine::clips::rest("Idle"));
                                                      a.addState(engine::clips::scaleTo("Close", 0.5f, 1, 0));
                                                      g.addComponent<RecordingPopup>();
                                                    }});
    // Builds an object without any popup component, for testing an open that finds no popup.
    // Calling open with this path gives null unless something else joins the stack.
    t.runtime.service<engine::ui::Resources>().add("Popups/NoPopup", {"NoPopup", [](engine::GameObject&) {}});
    t.driver.step();  // the screen's first frame
  }

  /// Opens `path` and steps until the popup is on the stack; answers it.
  RecordingPopup* open(const std::string& path = "Popups/TestPopup", bool withPanel = true,
                       std::function<void(RecordingPopup&)> cb = {}) {
    // Comparing with the earlier size lets open be used while other popups are already showing.
    const std::size_t before = screen->CurrentPopups().size();
    screen->OpenPopup<RecordingPopup>(path, std::move(cb), withPanel);
    if (!t.driver.runUntil([&] { return screen->CurrentPopups().size() > before; }, 1.0)) return nullptr;
    // The cast is unchecked. It holds for the layouts above because each popup they add is a
    // RecordingPopup, and a new layout used with open has to keep to that.
    return static_cast<RecordingPopup*>(screen->CurrentPopups().back());
  }

  engine::Input& input() { return t.runtime.service<engine::Input>(); }
  /// One frame with the key down, then the key state cleared as a backend would.
  void pressKey(engine::Key k) {
    input().keyDown(k);
    t.driver.step();
    input().beginFrame();
  }
};

}  // namespace popup_test
