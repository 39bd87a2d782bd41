/*
 * Checks how a touch on the screen finds a UI element and which handlers then hear of it. The
 * first half asks the event system directly what lies under a point, covering draw order, canvas
 * sorting, blocking, masks and scale. The second half sends presses, moves and releases through
 * the fixture and looks at the recorded events, at button clicks and at toggles. Each test builds
 * its own fixture, and positions are given in canvas units and turned into screen points by one
 * helper.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::ui {
namespace {

using testing::UiFixture;

// Screen point of a canvas position on the default 1080x1920 overlay (canvas
// centre = screen centre, y flipped).
Vec2 screenOf(Vec2 canvasPos) { return {540 + canvasPos.x, 960 - canvasPos.y}; }

/// Records every pointer event it gets.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
 public:
  // Keeps the events in the order they arrive, so a test can compare the whole sequence at once.
  std::vector<std::string> log;
  std::vector<PointerButton> clickButtons;
  void onPointerDown(PointerEventData&) override { log.push_back("down"); }
  void onPointerUp(PointerEventData&) override { log.push_back("up"); }
  void onPointerClick(PointerEventData& e) override {
    log.push_back("click");
    clickButtons.push_back(e.button);
  }
  void onBeginDrag(PointerEventData&) override { log.push_back("begin"); }
  void onDrag(PointerEventData&) override { log.push_back("drag"); }
  void onEndDrag(PointerEventData&) override { log.push_back("end"); }
};

// Hits are listed from front to back. The point at x = 50 lies in both images, x = -150 only in
// Back, which reaches to 200 on each side, and x = 300 in neither.
TEST(UiHit, TopMostIsLastDrawn) {
  UiFixture f;
  f.image("Back", {0, 0}, {400, 400});
  f.image("Front", {50, 0}, {100, 100});
  auto hits = f.events().raycastAll(screenOf({50, 0}));
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].graphic->name(), "Front");
  EXPECT_EQ(hits[1].graphic->name(), "Back");
  EXPECT_EQ(f.events().raycast(screenOf({-150, 0}))->name(), "Back");
  EXPECT_EQ(f.events().raycast(screenOf({300, 0})), nullptr);
}

TEST(UiHit, ChildDrawsAboveParentAndSiblingOrderCounts) {
  UiFixture f;
  Image& a = f.image("A", {0, 0}, {200, 200});
  f.image("AChild", a.gameObject(), {0, 0}, {50, 50});
  f.image("B", {0, 0}, {100, 100});
  EXPECT_EQ(f.events().raycast(screenOf({0, 0}))->name(), "B");
  // Moving A to the end takes its child along, so AChild is now drawn after B, though it was
  // created before it.
  a.gameObject().setAsLastSibling();
  EXPECT_EQ(f.events().raycast(screenOf({0, 0}))->name(), "AChild");
}

TEST(UiHit, CanvasesSortByLayerThenOrder) {
  UiFixture f;
  f.canvas->sortingOrder = 5;
  f.image("OnFirst", {0, 0}, {100, 100});
  GameObject& second = f.rt.createObject("Canvas2");
  auto& c2 = second.addComponent<Canvas>();
  c2.sortingOrder = 1;
  f.image("OnSecond", second, {0, 0}, {100, 100});
  // The sorting order decides before creation order does: 5 beats 1 even though the second canvas
  // was made later.
  EXPECT_EQ(f.events().raycast(screenOf({0, 0}))->name(), "OnFirst");
  c2.sortingOrder = 9;
  EXPECT_EQ(f.events().raycast(screenOf({0, 0}))->name(), "OnSecond");
  // A nested canvas with override sorting leaves its parent's order.
  f.canvas->sortingOrder = 0;
  c2.sortingOrder = 1;
  GameObject& nested = f.box("Nested", {0, 0}, {100, 100});
  auto& nc = nested.addComponent<Canvas>();
  f.image("OnNested", nested, {0, 0}, {100, 100});
  nested.setAsFirstSibling();
  // Without the override the nested canvas counts as part of its parent at order 0 and loses to
  // the second canvas at 1. With its own order of 3 it comes out on top.
  EXPECT_EQ(f.events().raycast(screenOf({0, 0}))->name(), "OnSecond");
  nc.overrideSorting = true;
  nc.sortingOrder = 3;
  EXPECT_EQ(f.events().raycast(screenOf({0, 0}))->name(), "OnNested");
}

struct BlockCase {
  const char* name;
  float alpha;
  bool raycastTarget;
  bool groupBlocks;
  bool active;
  // The expected result: true if the cover takes the touch, false if it goes to the image below.
  bool blocks;
};

class UiBlocking : public ::testing::TestWithParam<BlockCase> {};

TEST_P(UiBlocking, CoverDecidesWhetherTouchReachesBelow) {
  const auto& c = GetParam();
  UiFixture f;
  f.image("Below", {0, 0}, {300, 300});
  GameObject& groupObj = f.box("Group", {0, 0}, {300, 300});
  auto& grp = groupObj.addComponent<CanvasGroup>();
  grp.blocksRaycasts = c.groupBlocks;
  // The cover has the same place and size as the image below it and is created later, so it wins
  // whenever it takes hits at all.
  Image& cover = f.image("Cover", groupObj, {0, 0}, {300, 300});
  cover.color = Color::black().withAlpha(c.alpha);
  cover.raycastTarget = c.raycastTarget;
  cover.gameObject().setActive(c.active);
  EXPECT_EQ(f.events().raycast(screenOf({0, 0}))->name(), c.blocks ? "Cover" : "Below");
}

// The transparent case shows that alpha plays no part in hit testing. Each of the last three cases
// switches off one condition, and that alone lets the touch through.
INSTANTIATE_TEST_SUITE_P(Ui, UiBlocking,
                         ::testing::Values(BlockCase{"opaque", 1, true, true, true, true},
                                           BlockCase{"transparent", 0, true, true, true, true},
                                           BlockCase{"not_a_target", 1, false, true, true, false},
                                           BlockCase{"group_passes", 1, true, false, true, false},
                                           BlockCase{"hidden", 1, true, true, false, false}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(UiHit, MaskClipsHits) {
  UiFixture f;
  GameObject& viewport = f.box("Viewport", {0, 0}, {100, 100});
  viewport.addComponent<RectMask2D>();
  f.image("Wide", viewport, {0, 0}, {400, 100});
  // The viewport reaches 50 units to each side of the centre and the image 200. The point at 40 is
  // inside both; the point at 150 is on the image but outside the mask.
  EXPECT_NE(f.events().raycast(screenOf({40, 0})), nullptr);
  EXPECT_EQ(f.events().raycast(screenOf({150, 0})), nullptr);
}

// A popup scaled to nothing (before its open tween, or hidden that way)
// takes no touches anywhere; a mirrored one still does.
struct ScaleCase {
  const char* name;
  Vec2 scale;
  // Chooses whether the scale goes on the popup itself or on the box that holds it.
  bool onParent;
  bool hitAtCentre;
};

class UiScaledHit : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(UiScaledHit, ZeroScaleTakesNoTouches) {
  const auto& c = GetParam();
  UiFixture f;
  GameObject& holder = f.box("Holder", {0, 0}, {400, 400});
  Image& popup = f.image("Popup", holder, {0, 0}, {400, 400});
  Transform& t = c.onParent ? holder.transform() : popup.transform();
  t.localScale = {c.scale.x, c.scale.y, 1};
  EXPECT_EQ(f.events().raycast(screenOf({0, 0})) != nullptr, c.hitAtCentre);
  // These are raw screen points near a corner, not passed through screenOf. At full size the popup
  // covers 340 to 740 across and 760 to 1160 down, so they lie far outside it. A zero scale cannot
  // be inverted, so a screen point has no proper local position, and a careless conversion could
  // place any point inside the rectangle.
  for (Vec2 p : {Vec2{0, 0}, Vec2{100, 100}, Vec2{150, 120}, Vec2{199, 199}})
    EXPECT_EQ(f.events().raycast(p), nullptr) << p.x << "," << p.y;
}

// Zero on a single axis is enough to leave the popup without area. A mirrored scale can still be
// inverted, so it keeps taking touches.
INSTANTIATE_TEST_SUITE_P(
    Ui, UiScaledHit,
    ::testing::Values(ScaleCase{"zero", {0, 0}, false, false}, ScaleCase{"zero_x", {0, 1}, false, false},
                      ScaleCase{"zero_y", {1, 0}, false, false}, ScaleCase{"zero_parent", {0, 0}, true, false},
                      ScaleCase{"mirrored", {-1, 1}, false, true}, ScaleCase{"mirrored_parent", {-1, -1}, true, true}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(UiHit, PointerOverUi) {
  UiFixture f;
  f.image("Panel", {0, 0}, {100, 100});
  f.input().pointerMove(screenOf({0, 0}));
  // The answer follows the pointer move at once; no frame is stepped between the two.
  EXPECT_TRUE(f.events().isPointerOverUI());
  f.input().pointerMove(screenOf({200, 0}));
  EXPECT_FALSE(f.events().isPointerOverUI());
}

TEST(UiPointer, TapSendsDownUpClickWithButton) {
  UiFixture f;
  Image& img = f.image("Target", {0, 0}, {100, 100});
  auto& rec = img.gameObject().addComponent<Recorder>();
  f.tap(screenOf({0, 0}));
  f.tap(screenOf({0, 0}), PointerButton::Secondary);
  // The click comes after the release, and both buttons send the same three events.
  EXPECT_EQ(rec.log, (std::vector<std::string>{"down", "up", "click", "down", "up", "click"}));
  EXPECT_EQ(rec.clickButtons, (std::vector<PointerButton>{PointerButton::Primary, PointerButton::Secondary}));
}

TEST(UiPointer, EventsBubbleToNearestHandlerAncestor) {
  UiFixture f;
  GameObject& holder = f.box("Holder", {0, 0}, {100, 100});
  // The holder has no image, so the touch hits Art. Art has no handler of its own, and the events
  // go up to the nearest parent that has one.
  auto& rec = holder.addComponent<Recorder>();
  f.image("Art", holder, {0, 0}, {100, 100});
  f.tap(screenOf({0, 0}));
  EXPECT_EQ(rec.log, (std::vector<std::string>{"down", "up", "click"}));
}

TEST(UiPointer, ReleaseElsewhereIsNoClick) {
  UiFixture f;
  auto& rec = f.image("Target", {0, 0}, {100, 100}).gameObject().addComponent<Recorder>();
  f.down(screenOf({0, 0}));
  f.up(screenOf({300, 300}));
  // The release lands on nothing, so no click, whatever the drag did.
  EXPECT_EQ(std::count(rec.log.begin(), rec.log.end(), "click"), 0);
  EXPECT_EQ(rec.log.front(), "down");
}

TEST(UiPointer, DragSequence) {
  UiFixture f;
  auto& rec = f.image("Target", {0, 0}, {300, 300}).gameObject().addComponent<Recorder>();
  f.down(screenOf({0, 0}));
  f.moveTo(screenOf({0, 5}));   // under the threshold
  f.moveTo(screenOf({0, 40}));  // begins
  f.moveTo(screenOf({0, 60}));
  f.up(screenOf({0, 60}));
  // The short move leaves no trace. The move that passes the threshold sends both begin and drag,
  // and the next one sends another drag. The same object handles the press and the drag and the
  // release is still over it, so the click is sent, and it comes before the end of the drag.
  EXPECT_EQ(rec.log, (std::vector<std::string>{"down", "begin", "drag", "drag", "up", "click", "end"}));
}

TEST(UiPointer, DragTakenByParentCancelsChildClick) {
  UiFixture f;
  GameObject& scroller = f.box("Scroller", {0, 0}, {300, 300});
  auto& parentRec = scroller.addComponent<Recorder>();
  // The cell's button takes the press, but only the parent handles drags. Once the drag begins,
  // the press passes out of the button's hands.
  Image& cell = f.image("Cell", scroller, {0, 0}, {100, 100});
  auto& btn = cell.gameObject().addComponent<Button>();
  int clicks = 0;
  btn.onClick.connect([&] { ++clicks; });
  f.down(screenOf({0, 0}));
  EXPECT_TRUE(btn.isPressed());
  f.moveTo(screenOf({0, 50}));
  // The press is dropped as soon as the parent's drag begins, not at the release, so the button
  // does not stay in its pressed state during a scroll.
  EXPECT_FALSE(btn.isPressed());
  f.up(screenOf({0, 50}));
  EXPECT_EQ(clicks, 0);
  // The parent sees only the drag: the button received the press, and its release was cancelled.
  EXPECT_EQ(parentRec.log, (std::vector<std::string>{"begin", "drag", "end"}));
}

// Handlers that take down their own popup: the rest of the press, and the
// frames after, touch nothing that is gone.
TEST(UiPointer, HandlersMayDestroyTheirPopup) {
  for (bool destroyFirst : {false, true}) {  // true: destroyed before a one-frame tap
    UiFixture f;
    GameObject& popup = f.box("Popup", {0, 0}, {300, 300});
    popup.addComponent<Recorder>();  // a drag handler above the button
    Image& cell = f.image("Close", popup, {0, 0}, {100, 100});
    auto& btn = cell.gameObject().addComponent<Button>();
    int clicks = 0;
    btn.onClick.connect([&] {
      ++clicks;
      // Destroys the button whose signal is being sent at that moment. The object is removed
      // later, so the rest of this tap still finds it.
      f.rt.destroy(popup);
    });
    if (destroyFirst) {
      // Press, destruction and release all come before the step, so they belong to one frame. The
      // popup still exists until that frame ends, which is why the click count is 1 in this case
      // too.
      f.input().beginFrame();
      f.input().pointerDown(screenOf({0, 0}));
      f.rt.destroy(popup);
      f.input().pointerUp(screenOf({0, 0}));
      f.t.driver.step();
    } else {
      f.tap(screenOf({0, 0}));
    }
    EXPECT_EQ(clicks, 1);
    // Gives the delayed destruction time to finish before the lookup by name.
    f.idle(2);
    EXPECT_EQ(f.rt.findObject("Popup"), nullptr);
    // Taps and drags at the same place afterwards. With the popup gone they reach nothing, so the
    // count stays at 1.
    f.tap(screenOf({0, 0}));
    f.down(screenOf({0, 0}));
    f.moveTo(screenOf({0, 80}));
    f.up(screenOf({0, 80}));
    EXPECT_EQ(clicks, 1);
  }
}

TEST(UiButton, ListenersRunInOrderAndCanBeRemoved) {
  UiFixture f;
  auto& btn = f.image("Btn", {0, 0}, {100, 100}).gameObject().addComponent<Button>();
  std::vector<int> calls;
  btn.onClick.connect([&] { calls.push_back(1); });
  Connection second = btn.onClick.connect([&] { calls.push_back(2); });
  btn.onClick.connect([&] { calls.push_back(3); });
  f.tap(screenOf({0, 0}));
  second.disconnect();
  f.tap(screenOf({0, 0}));
  btn.onClick.disconnectAll();
  f.tap(screenOf({0, 0}));
  // The first tap calls all three listeners in the order they were connected, the second skips the
  // removed one, and the third adds nothing.
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 3, 1, 3}));
}

TEST(UiButton, IgnoresClicksWhenNotInteractableButStillBlocks) {
  UiFixture f;
  auto& below = f.image("Below", {0, 0}, {300, 300}).gameObject().addComponent<Recorder>();
  Image& img = f.image("Btn", {0, 0}, {100, 100});
  auto& btn = img.gameObject().addComponent<Button>();
  int clicks = 0;
  btn.onClick.connect([&] { ++clicks; });
  btn.interactable = false;
  f.tap(screenOf({0, 0}));
  EXPECT_EQ(clicks, 0);
  // A disabled button still takes the touch, so a tap on it must not fall through to the handler
  // below.
  EXPECT_TRUE(below.log.empty());
  EXPECT_EQ(img.tint, btn.colors.disabled);
  // A group above can turn it off too.
  btn.interactable = true;
  auto& grp = f.canvasObj->addComponent<CanvasGroup>();
  // The group sits on the canvas object, above the button, and overrides the button's own setting.
  // Turning it back on restores the click without touching the button.
  grp.interactable = false;
  f.tap(screenOf({0, 0}));
  EXPECT_EQ(clicks, 0);
  grp.interactable = true;
  f.tap(screenOf({0, 0}));
  EXPECT_EQ(clicks, 1);
  // The button answers only the primary pointer button, unlike the plain click handler, which also
  // receives secondary clicks.
  f.tap(screenOf({0, 0}), PointerButton::Secondary);
  EXPECT_EQ(clicks, 1);
}

TEST(UiButton, PressedTint) {
  UiFixture f;
  Image& img = f.image("Btn", {0, 0}, {100, 100});
  auto& btn = img.gameObject().addComponent<Button>();
  f.down(screenOf({0, 0}));
  // The tint is back to normal once the pointer is released, with no further frames run for it.
  EXPECT_EQ(img.tint, btn.colors.pressed);
  f.up(screenOf({0, 0}));
  EXPECT_EQ(img.tint, btn.colors.normal);
}

TEST(UiToggle, GroupKeepsOneOn) {
  UiFixture f;
  auto& group = f.canvasObj->addComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  for (int i = 0; i < 3; ++i) {
    // The toggles stand 200 units apart and are 100 wide, so a tap at a multiple of 200 hits
    // exactly one of them.
    auto& t = f.image("T" + std::to_string(i), {static_cast<float>(i) * 200.f, 0}, {100, 100})
                  .gameObject()
                  .addComponent<Toggle>();
    t.setGroup(&group);
    toggles.push_back(&t);
  }
  std::vector<std::pair<int, bool>> changes;
  // Connected only after the toggles have joined the group, so the list holds nothing but changes
  // caused by the taps. The index is captured by value because the loop variable goes on changing.
  for (int i = 0; i < 3; ++i) toggles[i]->onValueChanged.connect([&, i](bool on) { changes.push_back({i, on}); });
  f.tap(screenOf({0, 0}));
  f.tap(screenOf({200, 0}));
  f.tap(screenOf({200, 0}));  // already on, switch-off not allowed
  EXPECT_TRUE(toggles[1]->isOn());
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_EQ(group.activeToggle(), toggles[1]);
  // When the second toggle is tapped, the old one reports off before the new one reports on. The
  // third tap changes nothing and so reports nothing.
  EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{0, true}, {0, false}, {1, true}}));
  // With this set, a tap on the active toggle turns it off and the group may be left with none on.
  group.allowSwitchOff = true;
  f.tap(screenOf({200, 0}));
  EXPECT_FALSE(group.anyTogglesOn());
}

}  // namespace
}  // namespace engine::ui
