/*
 * Builds a lesson popup in code from its `Lesson` data. `registerLesson` stores a factory under
 * the layout's path; when it runs, `build` creates the window, the stage, the board, the shooter
 * and the hands, and records in `TutorialBase` the objects a script will move. The lesson's own
 * `props` function then adds its extras through `LessonBuilder`, which shares the popup's
 * `objects` map. Siblings are created from back to front, so the order of the calls in `build` is
 * also the drawing order.
 */
#include "tutorials/flow/LessonLayout.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "foundation/ui/AnimatedButton.h"
#include "foundation/ui/LayoutKit.h"
#include "tutorials/flow/TutorialArt.h"
#include "tutorials/flow/TutorialBase.h"
#include "tutorials/flow/TutorialBubble.h"

namespace lk = layout_kit;
namespace ls = lesson_script;
using engine::GameObject;
using engine::Vec2;

namespace lesson_layout {

namespace {

constexpr Vec2 kWindowSize{1000, 1720};
constexpr float kStageY = 110;
// These serve both as object names and as keys in `popup.objects`, where `LessonBuilder::layer`
// looks them up.
constexpr const char* kBoardLayer = "BoardLayer";
constexpr const char* kFrontLayer = "FrontLayer";
constexpr const char* kHandsLayer = "HandsLayer";

struct Look {
  const char* sprite;
  ColorBubbleType colour;
  bool chameleon = false;
};

// Turns one letter of a board row into a sprite and a colour. Case matters: 'B' is a blue bubble,
// while 'b' is a bomb with no colour. An unknown letter shows the red sprite but carries
// `kNoColour`.
Look lookOf(char letter) {
  switch (letter) {
    case 'R': return {"bubble_red", ColorBubbleType::Red};
    case 'G': return {"bubble_green", ColorBubbleType::Green};
    case 'B': return {"bubble_blue", ColorBubbleType::Blue};
    case 'Y': return {"bubble_yellow", ColorBubbleType::Yellow};
    case 'P': return {"bubble_purple", ColorBubbleType::Purple};
    case 'b': return {"special_bomb", kNoColour};
    case 'h': return {"special_horizontal_bomb", kNoColour};
    case 'd': return {"special_line_blast", kNoColour};
    case 'f': return {"special_firecrackers", kNoColour};
    case 't': return {"special_tint_bomb", kNoColour};
    case 'c': return {"special_color_bomb", kNoColour};
    case 'I': return {"blocker_iron", kNoColour};
    case 'C': return {"chameleon_red", ColorBubbleType::Red, true};
    default: return {"bubble_red", kNoColour};
  }
}

// The reverse of `lookOf` for the five plain colours, so that a colour can be dressed through the
// same table. Any other value becomes 'R', so such a bubble is both drawn and coloured red.
char letterOf(ColorBubbleType c) {
  switch (c) {
    case ColorBubbleType::Red: return 'R';
    case ColorBubbleType::Green: return 'G';
    case ColorBubbleType::Blue: return 'B';
    case ColorBubbleType::Yellow: return 'Y';
    case ColorBubbleType::Purple: return 'P';
  }
  return 'R';
}

// The x of a row's first place, before the board's scale. A row without its own entry is centred
// on 0, and '.' places count towards its width: five letters start at -2 cell steps and end at +2.
float rowStart(const ls::Board& b, int row) {
  if (static_cast<std::size_t>(row) < b.rowStart.size()) return b.rowStart[static_cast<std::size_t>(row)];
  const float n = static_cast<float>(b.rows[static_cast<std::size_t>(row)].size());
  return -(n - 1) * kCellStep / 2;
}

/// Sprites of a mock bubble: the colours, and what a chameleon turns into.
void dress(TutorialBubble& b, bool chameleon) {
  const char* prefix = chameleon ? "chameleon_" : "bubble_";
  const auto named = [&](const char* c) { return TutorialArt::any(std::string(prefix) + c); };
  // All the colours are loaded, not just the current one, so the bubble can change colour later
  // without another lookup here; purple goes in the "other" slot.
  b.spriteRedBubble = named("red");
  b.spriteGreenBubble = named("green");
  b.spriteBlueBubble = named("blue");
  b.spriteYellowBubble = named("yellow");
  b.spriteOtherBubble = named("purple");
  b.spriteChargedShot = TutorialArt::any("special_color_bomb");
}

GameObject& mockBubble(GameObject& parent, const std::string& name, const Look& look, Vec2 pos, float size) {
  GameObject& g = lk::box(parent, name, pos, {size, size});
  // The group sits on the outer object, so one alpha value fades the bubble and whatever is put
  // inside it.
  g.addComponent<engine::ui::CanvasGroup>();
  auto& bubble = g.addComponent<TutorialBubble>();
  dress(bubble, look.chameleon);
  bubble.color = look.colour;
  engine::ui::Image& img = lk::image(g, "Bubble", "", {0, 0}, {size, size});
  img.sprite = TutorialArt::any(look.sprite);
  // The picture takes no touches, so a mock bubble does not block what lies beneath it.
  img.raycastTarget = false;
  bubble.imgBubble = engine::Ref<engine::ui::Image>(&img);
  return g;
}

}  // namespace

// Gives a cell's place in stage units, repeating by arithmetic the nesting that `build` makes of
// anchor, scaled grid, row and cell; the two must change together. `row` is not checked and must
// exist in the board.
Vec2 cellPoint(const ls::Board& board, int row, int column) {
  // The column-th cell's place in its row, counting the empty places before it.
  const std::string& letters = board.rows[static_cast<std::size_t>(row)];
  int slot = 0;
  // `column` counts filled places only, and `seen` rises only on those. In "R.G" column 1 passes
  // 'R', skips the '.' and stops at slot 2. A column beyond the last filled cell ends one slot
  // past the row.
  for (int seen = 0; slot < static_cast<int>(letters.size()); ++slot)
    if (letters[static_cast<std::size_t>(slot)] != '.' && seen++ == column) break;
  return Vec2{board.left, board.top} +
         Vec2{rowStart(board, row) + kCellStep * static_cast<float>(slot), -kRowStep * static_cast<float>(row)} *
             board.scale;
}

TutorialBase& build(GameObject& root, const ls::Lesson& lesson) {
  auto& popup = lk::popupRoot<TutorialBase>(root);
  // The popup keeps a pointer to the lesson, not a copy, so the lesson must outlive it.
  popup.lesson = &lesson;
  popup.duration = lesson.duration;
  popup.closeOnOutsideTouch = false;

  GameObject& window = lk::popupWindow(root, kWindowSize);
  lk::label(window, "Title", lesson.title, {0, kWindowSize.y / 2 - 90}, {900, 100},
            {.fontSize = 64, .color = lk::kInk, .bold = true});

  // The stage: a framed board, clipped, holding the lesson's space.
  engine::ui::Image& frame = lk::image(window, "StageFrame", "pill", {0, kStageY}, kStageSize + Vec2{24, 24});
  frame.color = lk::kBarTint;
  frame.raycastTarget = false;
  engine::ui::Image& back = lk::image(window, "Stage", "board_background", {0, kStageY}, kStageSize);
  back.raycastTarget = false;
  // Clips the children to the stage, so anything a script moves past the edge disappears there.
  back.gameObject().addComponent<engine::ui::RectMask2D>();
  GameObject& stage = back.gameObject();
  popup.stage = engine::Ref<GameObject>(&stage);

  // The board: GOGrid rests at local (0, 0) under its anchor, so a script can
  // move it by local heights.
  const ls::Board& board = lesson.board;
  GameObject& anchor = lk::box(stage, "BoardAnchor", {board.left, board.top}, {1, 1});
  GameObject& grid = lk::box(anchor, "GOGrid", {0, 0}, {1, 1});
  // The scale sits on the grid alone, so rows and cells below it use unscaled steps, while
  // everything placed directly on the stage must apply `board.scale` itself.
  grid.transform().localScale = {board.scale, board.scale, 1};
  popup.GOGrid = engine::Ref<GameObject>(&grid);
  for (std::size_t r = 0; r < board.rows.size(); ++r) {
    const int row = static_cast<int>(r);
    GameObject& rowObj =
        lk::box(grid, "Row" + std::to_string(r), {rowStart(board, row), -kRowStep * static_cast<float>(r)}, {1, 1});
    int column = 0;
    for (std::size_t slot = 0; slot < board.rows[r].size(); ++slot) {
      if (board.rows[r][slot] == '.') continue;
      // The number in the name skips empty places but the position does not: "R.G" gives Cell0 at
      // slot 0 and Cell1 at slot 2, the same counting as in `cellPoint`.
      mockBubble(rowObj, "Cell" + std::to_string(column++), lookOf(board.rows[r][slot]),
                 {kCellStep * static_cast<float>(slot), 0}, kCellSize);
    }
  }
  // Created after the grid and before the shooter, so props on this layer cover the board's
  // bubbles but pass under the shot.
  popup.objects[kBoardLayer] = engine::Ref<GameObject>(&lk::box(stage, kBoardLayer, {0, 0}, kStageSize));

  // The shooter: its stand, the aim line and the shot bubble at home.
  const Vec2 home = lesson.shotHome;
  // The shot is a child of the stage, not of the scaled grid, so the scale is multiplied in to
  // make it match the board's bubbles.
  const float shotSize = kCellSize * board.scale;
  TutorialArt::picture(stage, "Stand", "tutorial_stand", home + Vec2{0, -14}, {150, 100});
  GameObject& line = lk::box(stage, "GOPredictionLine", home, {1, 1});
  line.addComponent<engine::ui::CanvasGroup>();
  engine::ui::Image& dots = TutorialArt::picture(line, "Dots", "tutorial_aim", {0, 70}, {34, 360});
  // With the pivot at the bottom middle, the strip of dots reaches upwards from its own position
  // instead of spreading both ways from it.
  engine::ui::rectOf(dots.gameObject()).pivot = {0.5f, 0};
  popup.GOPredictionLine = engine::Ref<GameObject>(&line);
  GameObject& shot = mockBubble(stage, "GOShotBubble", lookOf(letterOf(lesson.shotColour)), home, shotSize);
  popup.GOShotBubble = engine::Ref<GameObject>(&shot);
  // Comes after the shot in the stage, so what is put here is drawn over it.
  popup.objects[kFrontLayer] = engine::Ref<GameObject>(&lk::box(stage, kFrontLayer, {0, 0}, kStageSize));

  engine::ui::Image& blast = TutorialArt::picture(stage, "GOBlastAOE", "tutorial_blast", {0, 285}, {160, 160});
  blast.transform().localScale = {0.7f, 0.7f, 1};
  // Starts hidden at 0.7 of its 160 units, which is 112 across.
  blast.gameObject().setActive(false);
  popup.GOBlastAOE = engine::Ref<GameObject>(&blast.gameObject());

  // The hand on its touch ring.
  GameObject& hands = lk::box(stage, kHandsLayer, {0, 0}, kStageSize);
  popup.objects[kHandsLayer] = engine::Ref<GameObject>(&hands);
  engine::ui::Image& touch = TutorialArt::picture(hands, "GOTouch", "tutorial_touch", kTouchPoint, {120, 120});
  touch.transform().localScale = {0.5f, 0.5f, 0.5f};
  popup.GOTouch = engine::Ref<GameObject>(&touch.gameObject());
  engine::ui::Image& hand = TutorialArt::picture(hands, "GOHand", "tutorial_hand", kTouchPoint, {112, 140});
  // The pivot lies on the fingertip, so the finger stays on the touch point while the hand turns
  // around it.
  engine::ui::rectOf(hand.gameObject()).pivot = TutorialArt::kFingertip;
  hand.transform().localEulerAngles.z = 20;
  popup.GOHand = engine::Ref<GameObject>(&hand.gameObject());

  // Runs once the stage is complete, because a builder may ask for any layer or cell. The caption,
  // the play button and `textLabel` do not exist yet at this point.
  if (lesson.props) {
    LessonBuilder b(popup, lesson);
    lesson.props(b);
  }

  lk::label(window, "Caption", lesson.caption, {0, kStageY - kStageSize.y / 2 - 110}, {900, 180},
            {.fontSize = 46, .color = lk::kInk});
  AnimatedButton& play = lk::button(window, "PlayButton", "button_green", "Play", {0, -kWindowSize.y / 2 + 110},
                                    {440, 150}, lk::action(popup, &TutorialBase::btnPlayPressed));
  // Kept so that the opener can change the caption, as `HowToPopup` does with "Done". If no "Text"
  // child is found, the label stays empty.
  if (GameObject* text = play.gameObject().find("Text"))
    popup.textLabel = engine::Ref<engine::ui::Text>(text->getComponent<engine::ui::Text>());
  return popup;
}

void registerLesson(engine::Runtime& rt, const ls::Lesson& lesson) {
  // The factory captures this address and runs later, so the lesson must stay in place for as long
  // as the layout can be opened; a temporary would leave it dangling.
  const ls::Lesson* l = &lesson;
  rt.service<engine::ui::Resources>().add("Popups/Tutorials/" + lesson.layout,
                                          {lesson.layout, [l](GameObject& root) { build(root, *l); }});
}

// ---- LessonBuilder --------------------------------------------------------------------

LessonBuilder::LessonBuilder(TutorialBase& popup, const ls::Lesson& lesson) : popup_(popup), lesson_(lesson) {}

// The layers must already be in `objects`, since `at` does not create a missing entry; `build`
// adds all three before it calls `props`.
GameObject& LessonBuilder::layer(Layer l) {
  const char* name = l == Layer::Board ? kBoardLayer : l == Layer::Front ? kFrontLayer : kHandsLayer;
  return *popup_.objects.at(name);
}

GameObject& LessonBuilder::add(GameObject& g, const std::string& name) {
  // A name used twice points to the newer object; the older one stays in the scene but can no
  // longer be found by that name.
  popup_.objects[name] = engine::Ref<GameObject>(&g);
  return g;
}

engine::ui::Image& LessonBuilder::image(GameObject& parent, const std::string& name, const std::string& sprite,
                                        Vec2 pos, Vec2 size) {
  engine::ui::Image& img = TutorialArt::picture(parent, name, sprite, pos, size);
  add(img.gameObject(), name);
  return img;
}

// Registers a box whose whole content fades through one `alpha`; with 0 it exists from the start
// but cannot be seen.
GameObject& LessonBuilder::group(GameObject& parent, const std::string& name, Vec2 pos, Vec2 size, float alpha) {
  GameObject& g = lk::box(parent, name, pos, size);
  g.addComponent<engine::ui::CanvasGroup>().alpha = alpha;
  return add(g, name);
}

GameObject& LessonBuilder::bubble(GameObject& parent, const std::string& name, ColorBubbleType colour, Vec2 pos,
                                  float size) {
  // The size is used as given, so a bubble on a layer needs `cellSize()` to match the board, while
  // one inside the grid is scaled by it.
  return add(mockBubble(parent, name, lookOf(letterOf(colour)), pos, size), name);
}

engine::SkeletonAnimation& LessonBuilder::skeleton(GameObject& g, std::vector<engine::AnimClip> clips) {
  auto& skel = g.addComponent<engine::SkeletonAnimation>();
  for (auto& c : clips) skel.addClip(std::move(c));
  return skel;
}

GameObject* LessonBuilder::cell(int row, int column) { return popup_.cellAt({row, column}); }
Vec2 LessonBuilder::cellPoint(int row, int column) const {
  // Worked out from the lesson's data and not from the live objects, so it still gives the
  // starting place after a script has moved `GOGrid`.
  return lesson_layout::cellPoint(lesson_.board, row, column);
}
float LessonBuilder::cellSize() const { return kCellSize * lesson_.board.scale; }

// Makes a pool of hidden rings at the layer's centre, to be placed and switched on later. Only the
// pool is registered; the rings are reached as its children. Each is 1.25 cells wide, so it stands
// out an eighth of a cell on every side.
void LessonBuilder::markers(int count) {
  GameObject& pool = lk::box(layer(Layer::Board), "GOAOEAnimators", {0, 0}, {1, 1});
  add(pool, "GOAOEAnimators");
  const float size = cellSize() * 1.25f;
  for (int i = 0; i < count; ++i) {
    engine::ui::Image& m =
        TutorialArt::picture(pool, "Marker" + std::to_string(i), "booster_ring", {0, 0}, {size, size});
    m.gameObject().setActive(false);
  }
}

void LessonBuilder::meter(Vec2 pos) {
  GameObject& m = lk::box(layer(Layer::Front), "GOChargedMeter", pos, {150, 150});
  add(m, "GOChargedMeter");
  // The socket is added before the fill so that it lies behind it, and it is not registered
  // because only the fill is meant to be looked up.
  TutorialArt::picture(m, "Socket", "tutorial_meter", {0, 0}, {150, 150});
  engine::ui::Image& fill = image(m, "imgChargeFill", "tutorial_meter_fill", {0, 0}, {150, 150});
  // `fillAmount` only has an effect on a filled image. It starts at 0, an empty meter, and 0.25
  // would show a quarter turn beginning at the bottom.
  fill.type = engine::ui::ImageType::Filled;
  fill.fillMethod = engine::ui::FillMethod::Radial360;
  fill.fillOrigin = engine::ui::FillOrigin::Bottom;
  fill.fillAmount = 0;
}

// Adds another hand and ring under a group with alpha 0, so both stay unseen until that group is
// faded in. The group sits at the layer's origin, which lets `touch` be given in stage units. The
// caller picks the three names, and they must differ from each other and from other props, since
// all of them go into `objects`.
void LessonBuilder::secondHand(Vec2 touch, const lesson_steps::SecondHand& names, float handDegrees) {
  GameObject& hint = group(layer(Layer::Hands), names.hint, {0, 0}, {1, 1}, 0);
  engine::ui::Image& ring = image(hint, names.ring, "tutorial_touch", touch, {120, 120});
  ring.transform().localScale = {0.5f, 0.5f, 0.5f};
  engine::ui::Image& hand = image(hint, names.hand, "tutorial_hand", touch, {112, 140});
  engine::ui::rectOf(hand.gameObject()).pivot = TutorialArt::kFingertip;
  hand.transform().localEulerAngles.z = handDegrees;
}

}  // namespace lesson_layout
