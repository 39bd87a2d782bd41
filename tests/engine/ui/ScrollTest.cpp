/*
 * Drives scroll views, grids and tables and checks where their content ends up. Scroll and table
 * tests share one view: pointer events enter in screen pixels, the runtime steps frames, and the
 * result is read back as the content's anchored position. The table sits on the same object as the
 * scroll view, so scrolling decides which rows need cells. Grid tests lay out on demand and step
 * no frame.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TableView.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::ui {
namespace {

using testing::UiFixture;

// Canvas units start at the centre with y up, screen pixels at the top left with y down, so on the
// 1080x1920 screen {0, 200} becomes {540, 760}.
Vec2 screenOf(Vec2 canvasPos) { return {540 + canvasPos.x, 960 - canvasPos.y}; }

/// A 400x400 vertical scroll view centred on the screen, content 1200 high
/// anchored to the top.
struct ScrollFixture : UiFixture {
  ScrollRect* scroll;
  RectTransform* content;
  // The scrollable range is the content height minus the view's 400. At the default 1200 it is
  // 800, so a content at y = 200 reads as 1 - 200 / 800 = 0.75.
  ScrollFixture(float contentHeight = 1200) {
    Image& view = image("View", {0, 0}, {400, 400});
    view.gameObject().addComponent<RectMask2D>();
    scroll = &view.gameObject().addComponent<ScrollRect>();
    scroll->horizontal = false;
    GameObject& c = box("Content", view.gameObject(), {0, 0}, {0, contentHeight});
    content = &rectOf(c);
    // Anchors on the parent's top edge and a pivot at the content's top make anchored y the
    // distance scrolled, from 0 to 800. The x anchors span the parent, so a width of 0 means the
    // full view width.
    content->setAnchors({0, 1}, {1, 1});
    content->pivot = {0.5f, 1};
    content->setAnchoredPosition({0, 0});
    scroll->content = content;
    idle();
  }
  // Leaves the pointer down, so a test can look at the drag in progress and release it with up.
  // Each step is one frame, and the last lands on the target because i / steps is then 1.
  void drag(Vec2 from, Vec2 to, int steps) {
    down(screenOf(from));
    for (int i = 1; i <= steps; ++i)
      moveTo(screenOf(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps))));
  }
};

TEST(UiScroll, StartsAtTopAndDragsContent) {
  ScrollFixture f;
  EXPECT_NEAR(f.scroll->verticalNormalizedPosition(), 1, 1e-4f);
  f.drag({0, 0}, {0, 200}, 4);
  EXPECT_TRUE(f.scroll->dragging());
  EXPECT_NEAR(f.content->anchoredPosition().y, 200, 1e-3f);
  EXPECT_NEAR(f.scroll->verticalNormalizedPosition(), 0.75f, 1e-4f);
  EXPECT_NEAR(f.content->anchoredPosition().x, 0, 1e-4f);  // x stays anchored
  f.up(screenOf({0, 200}));
  EXPECT_FALSE(f.scroll->dragging());
}

TEST(UiScroll, InertiaCarriesOnAndDecays) {
  ScrollFixture f;
  f.drag({0, -100}, {0, 100}, 4);  // 50 units per frame
  f.up(screenOf({0, 100}));
  float atRelease = f.content->anchoredPosition().y;
  float v0 = f.scroll->velocity().y;
  EXPECT_GT(v0, 500);
  f.idle(10);
  float later = f.content->anchoredPosition().y;
  EXPECT_GT(later, atRelease + 10);
  EXPECT_LT(f.scroll->velocity().y, v0);
  f.idle(600);
  // Exactly zero, not merely small: the decay has to end in a full stop, or y would still creep in
  // the last check.
  EXPECT_EQ(f.scroll->velocity().y, 0);
  float y = f.content->anchoredPosition().y;
  EXPECT_LE(y, 800 + 1e-2f);  // within bounds again
  f.idle(5);
  EXPECT_EQ(f.content->anchoredPosition().y, y);
}

TEST(UiScroll, ElasticOverscrollReturnsToBounds) {
  ScrollFixture f;
  f.drag({0, 0}, {0, -150}, 3);  // pull past the top
  float over = f.content->anchoredPosition().y;
  EXPECT_LT(over, 0);
  EXPECT_GT(over, -150);  // rubber-banded
  EXPECT_GT(f.scroll->verticalNormalizedPosition(), 1);
  f.up(screenOf({0, -150}));
  f.idle(120);
  EXPECT_NEAR(f.content->anchoredPosition().y, 0, 0.5f);
  EXPECT_NEAR(f.scroll->verticalNormalizedPosition(), 1, 1e-3f);
}

TEST(UiScroll, ElasticOverscrollComesToRest) {
  ScrollFixture f;
  f.drag({0, 0}, {0, -150}, 3);
  f.up(screenOf({0, -150}));
  f.idle(120);
  int changes = 0;
  // Connected only after the 120 settling frames, so any change counted comes from a view that
  // should already be still.
  auto c = f.scroll->onValueChanged.connect([&](Vec2) { ++changes; });
  f.idle(30);
  EXPECT_NEAR(f.content->anchoredPosition().y, 0, 1e-3f);
  EXPECT_EQ(f.scroll->velocity(), Vec2{});
  EXPECT_EQ(changes, 0);
}

// A list hidden while a finger drags it (its popup closed) settles back
// when shown again instead of waiting for a drag end that never came.
TEST(UiScroll, HiddenMidDragSettlesWhenShownAgain) {
  ScrollFixture f;
  f.drag({0, 0}, {0, -150}, 3);
  ASSERT_TRUE(f.scroll->dragging());
  int ended = 0;
  auto c = f.scroll->dragEnded.connect([&] { ++ended; });
  f.scroll->gameObject().setActive(false);
  // The release arrives while the view is inactive, so the view can't rely on it to end the drag.
  // Hiding, releasing and showing together must still signal the end exactly once.
  f.up(screenOf({0, -150}));
  f.scroll->gameObject().setActive(true);
  f.idle(120);
  EXPECT_FALSE(f.scroll->dragging());
  EXPECT_EQ(ended, 1);
  EXPECT_NEAR(f.content->anchoredPosition().y, 0, 0.5f);
}

TEST(UiScroll, NormalizedPositionBeyondRangeReadsBackThenSettles) {
  ScrollFixture f;
  for (float v : {0.f, 0.5f, 1.f, 1.2f, -0.3f}) {
    f.scroll->setVerticalNormalizedPosition(v);
    // Read before a frame runs, since a frame would start pulling values outside 0 to 1 back. Here
    // 1.2 means y = -160 and -0.3 means y = 1040.
    EXPECT_NEAR(f.scroll->verticalNormalizedPosition(), v, 1e-4f) << v;
  }
  f.scroll->setVerticalNormalizedPosition(1.2f);
  f.idle(120);
  EXPECT_NEAR(f.scroll->verticalNormalizedPosition(), 1, 1e-3f);
}

TEST(UiScroll, ClampedNeverLeavesBounds) {
  ScrollFixture f;
  f.scroll->movementType = MovementType::Clamped;
  f.drag({0, 0}, {0, -150}, 3);
  EXPECT_NEAR(f.content->anchoredPosition().y, 0, 1e-3f);
}

TEST(UiScroll, SetVelocityMovesAndRaisesValueChanged) {
  ScrollFixture f;
  // Half of the 800 range is y = 400, far enough from both ends that the edges don't disturb the
  // motion.
  f.scroll->setVerticalNormalizedPosition(0.5f);
  f.idle();
  int changes = 0;
  f.scroll->onValueChanged.connect([&](Vec2) { ++changes; });
  f.scroll->setVelocity({0, 300});
  f.idle(30);
  EXPECT_GT(f.content->anchoredPosition().y, 400 + 50);
  EXPECT_GT(changes, 10);
  EXPECT_LT(f.scroll->velocity().y, 300);
}

TEST(UiScroll, DragCallbacksAndPressStopsInertia) {
  ScrollFixture f;
  int began = 0, ended = 0;
  f.scroll->dragStarted.connect([&] { ++began; });
  f.scroll->dragEnded.connect([&] { ++ended; });
  f.scroll->setVerticalNormalizedPosition(0.5f);
  f.scroll->setVelocity({0, 300});
  f.down(screenOf({0, 0}));
  EXPECT_EQ(f.scroll->velocity().y, 0);
  f.moveTo(screenOf({0, 30}));
  f.up(screenOf({0, 30}));
  EXPECT_EQ(began, 1);
  EXPECT_EQ(ended, 1);
}

TEST(UiScroll, SmallContentStaysPut) {
  // Content of 200 in a view of 400 has nothing to scroll, so its only resting place is y = 0.
  ScrollFixture f(200);
  f.drag({0, 0}, {0, 100}, 2);
  f.up(screenOf({0, 100}));
  f.idle(120);
  EXPECT_NEAR(f.content->anchoredPosition().y, 0, 0.5f);
}

TEST(UiGrid, ThreeColumnsWithPaddingAndSpacing) {
  UiFixture f;
  GameObject& content = f.box("Content", {0, 0}, {400, 10});
  auto& grid = content.addComponent<GridLayoutGroup>();
  grid.cellSize = {100, 80};
  grid.spacing = {20, 10};
  grid.padding = {10, 10, 5, 15};
  grid.constraint = GridConstraint::FixedColumnCount;
  grid.constraintCount = 3;
  std::vector<RectTransform*> kids;
  for (int i = 0; i < 7; ++i) kids.push_back(&rectOf(f.box("Cell" + std::to_string(i), content, {0, 0}, {1, 1})));
  f.box("Hidden", content, {0, 0}, {1, 1}).setActive(false);
  grid.layout();
  EXPECT_EQ(grid.rowCount(), 3);
  EXPECT_NEAR(rectOf(content).rect().h, 5 + 15 + 3 * 80 + 2 * 10, 1e-3f);
  // Top-left of each cell relative to the content's top-left corner.
  RectF cr = rectOf(content).rect();
  // localPosition places the cell's pivot and rect() is measured from that pivot, so their sum is
  // an edge in the parent's space. Positions below the content's top come out negative.
  auto topLeft = [&](int i) {
    RectTransform& k = *kids[i];
    Vec2 o = k.transform().localPosition.xy();
    RectF r = k.rect();
    return Vec2{o.x + r.x - cr.x, o.y + r.y + r.h - (cr.y + cr.h)};
  };
  struct Want {
    int i;
    Vec2 tl;
  };
  // A column step is 100 + 20 and a row step 80 + 10, so cell 6, in column 0 of row 2, sits at y =
  // -(5 + 2 * 90) = -185.
  for (Want w : {Want{0, {10, -5}}, Want{1, {130, -5}}, Want{2, {250, -5}}, Want{3, {10, -95}}, Want{6, {10, -185}}}) {
    EXPECT_NEAR(topLeft(w.i).x, w.tl.x, 1e-3f) << w.i;
    EXPECT_NEAR(topLeft(w.i).y, w.tl.y, 1e-3f) << w.i;
  }
  EXPECT_NEAR(kids[4]->rect().w, 100, 1e-3f);
}

TEST(UiGrid, FlexibleFitsColumnsToWidth) {
  UiFixture f;
  GameObject& content = f.box("Content", {0, 0}, {350, 10});
  auto& grid = content.addComponent<GridLayoutGroup>();
  grid.cellSize = {100, 100};
  grid.spacing = {10, 10};
  for (int i = 0; i < 5; ++i) f.box("C", content, {0, 0}, {1, 1});
  grid.layout();
  // Three columns take 3 * 100 + 2 * 10 = 320 of the 350 units and a fourth would need 430, so
  // five cells make two rows.
  EXPECT_EQ(grid.columnCount(), 3);
  EXPECT_EQ(grid.rowCount(), 2);
}

/// Rows of 100 units; records what each fill showed.
struct Rows : TableViewDataSource {
  int count = 50;
  int fills = 0;
  std::map<GameObject*, int> shown;
  int numberOfRows(TableView&) override { return count; }
  void fillCell(TableView&, GameObject& cell, int row) override {
    ++fills;
    // Keyed by cell object, so a recycled cell overwrites its old row and the map holds what it
    // shows now.
    shown[&cell] = row;
  }
};

TEST(UiTable, MakesCellsOnlyForVisibleRowsAndRecycles) {
  ScrollFixture f(10);
  Rows rows;
  auto& table = f.scroll->gameObject().addComponent<TableView>();
  table.dataSource = &rows;
  table.rowHeight = 100;
  int made = 0;
  table.cellTemplate = Template{"Cell", [&](GameObject& g) {
                                  ++made;
                                  rectOf(g);
                                }};
  table.reloadData();
  EXPECT_NEAR(f.content->rect().h, 5000, 1e-3f);
  EXPECT_EQ(table.visibleRows(), (std::vector<int>{0, 1, 2, 3}));
  int afterLoad = made;
  EXPECT_EQ(afterLoad, 4);

  f.scroll->stopMovement();
  f.content->setAnchoredPosition({0, 1050});  // rows 10..14 in view
  f.idle();
  // The view covers 1050 to 1450 and cuts rows 10 and 14 in half, so it needs five cells where the
  // top position needed four.
  EXPECT_EQ(table.visibleRows(), (std::vector<int>{10, 11, 12, 13, 14}));
  EXPECT_LE(made, 5);  // reused the first cells
  for (int r : table.visibleRows()) EXPECT_EQ(rows.shown[table.cellForRow(r)], r);
  // A cell sits at its row's place: row 10's top edge is at the view's top minus 50.
  auto c = rectOf(*table.cellForRow(11)).worldCorners();
  // Row 11 starts at 1100, which is 50 below the scrolled top edge at 1050. The view's top lies
  // 200 above its centre at world y 960.
  EXPECT_NEAR(c[1].y, 960 + 200 - 50, 1e-2f);

  for (int i = 0; i < 20; ++i) {
    f.content->setAnchoredPosition({0, 200.f * static_cast<float>(i)});
    f.idle();
  }
  // Twenty positions down to y = 3800 must not each add cells; the count stays near the number of
  // visible rows.
  EXPECT_LE(table.cellCount(), 6);
  EXPECT_EQ(table.cellForRow(0), nullptr);

  rows.count = 2;
  table.reloadData();
  f.scroll->stopMovement();
  f.content->setAnchoredPosition({0, 0});
  f.idle();
  EXPECT_EQ(table.visibleRows(), (std::vector<int>{0, 1}));
}

}  // namespace
}  // namespace engine::ui
