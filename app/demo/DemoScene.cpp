/*
 * Lays out a still showcase from a table of sprite names: the rows become bubbles on a hexagonal
 * grid, the launcher, chef and bird are placed around them by hand, and the menu goes over it all.
 * The camera is set up first because its view rectangle gives the background its size and the
 * board and launcher their heights. A registered scene and a direct call to buildDemoScene() run
 * the same builder.
 */
#include "app/demo/DemoScene.h"

#include <cmath>

#include "app/demo/DemoMenu.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/art/GameArt.h"
#include "foundation/sound/SoundLibrary.h"

using namespace engine;

namespace demo_scene {
namespace {

constexpr int kColumns = 11;
constexpr float kBubble = GameArt::kBubbleWorldSize;
// Touching circles in neighbouring rows have centres that form equilateral triangles, so rows lie
// sqrt(3)/2, about 0.866, of a bubble apart.
const float kRowStep = kBubble * std::sqrt(3.f) / 2;

// Overlays drawn on top of the bubble below them: "base+overlay".
const std::vector<std::vector<std::string>> kRows = {
    {"bubble_red", "bubble_red", "bubble_green", "bubble_blue", "bubble_blue", "bubble_purple", "bubble_yellow",
     "bubble_yellow", "bubble_red", "bubble_green", "bubble_blue"},
    {"bubble_green", "special_bomb", "bubble_purple", "special_horizontal_bomb", "bubble_yellow", "special_line_blast",
     "bubble_red", "special_firecrackers", "bubble_blue", "special_tint_bomb"},
    {"bubble_blue", "bubble_yellow", "special_color_bomb", "bubble_red", "blocker_iron", "bubble_green",
     "bubble_purple+overlay_web", "blocker_iron", "bubble_yellow", "bubble_red", "bubble_purple"},
    {"chameleon_red", "chameleon_green", "chameleon_blue", "chameleon_purple", "chameleon_yellow",
     "bubble_green+cover_ice", "bubble_red+cover_cloud", "bubble_blue+overlay_wings", "bubble_yellow", "bubble_recipe"},
    {"booster_color_bomb", "booster_rainbow", "booster_horizontal_bomb", "bubble_purple", "bubble_purple",
     "booster_hammer", "booster_beam", "booster_hook", "bubble_green", "bubble_blue", "bubble_red"},
    {"bubble_yellow", "bubble_blue+cover_ice", "bubble_red", "bubble_green", "bubble_recipe", "bubble_yellow",
     "bubble_blue", "bubble_purple+overlay_web", "bubble_red", "bubble_green"},
    {"bubble_purple", "bubble_purple", "bubble_red", "", "bubble_yellow", "bubble_green+cover_cloud", "", "bubble_blue",
     "bubble_blue", "bubble_yellow", "bubble_red"},
    {"", "bubble_green", "", "", "bubble_red", "", "", "bubble_yellow", "", "bubble_purple"},
};

// The position is local: with a parent it is measured from that object, with null from the scene's
// origin. The renderer is returned so that callers can still set its size or transform.
SpriteRenderer& addSprite(Runtime& rt, GameArt& art, const std::string& name, Vec3 pos, GameObject* parent,
                          const char* layer, int order) {
  auto& g = rt.createObject(name, parent);
  g.transform().localPosition = pos;
  auto& sr = g.addComponent<SpriteRenderer>(art.sprite(name));
  sr.setSortingLayer(layer);
  sr.sortingOrder = order;
  return sr;
}

void build(Runtime& rt) {
  sound_library::install(rt);  // clips added by hand (a test's stand-in music) stay
  auto& art = rt.service<GameArt>();
  auto& camObj = rt.createObject("Main Camera");
  auto& cam = camObj.addComponent<Camera>();
  cam.orthographicSize = 6.8f;
  cam.backgroundColor = Color::hex(0x2B3F73);
  camObj.transform().localPosition = {0, 0, -10};
  // Read once the camera's size and position are set, as the layout below is measured from these
  // edges.
  auto view = cam.viewRect();

  auto& bg = addSprite(rt, art, "board_background", {0, 0, 0}, nullptr, "Background", 0);
  bg.size = {view.w, view.h};

  // The extra half bubble makes room for the shifted odd rows. The board is 11.5 bubbles wide, so
  // the first centre lies 5.25 bubbles left of the middle.
  const float boardWidth = kColumns * kBubble + kBubble * 0.5f;
  const float left = -boardWidth * 0.5f + kBubble * 0.5f;
  const float top = view.y + view.h - 1.9f;

  auto& line = addSprite(rt, art, "top_line", {0, top + kBubble * 0.62f, 0}, nullptr, "Bubbles", 50);
  line.size = {boardWidth + 0.1f, 0.2f};

  auto& board = rt.createObject("Board");
  for (std::size_t r = 0; r < kRows.size(); ++r) {
    for (std::size_t c = 0; c < kRows[r].size(); ++c) {
      const std::string& cell = kRows[r][c];
      // An empty name leaves a gap but still uses up its column, so the bubbles after it keep
      // their places.
      if (cell.empty()) continue;
      // Odd rows shift right by half a bubble: row 3, column 2 lies at -5.25 + 2 + 0.5 = -2.75
      // bubbles. They hold 10 names against 11 in even rows, so they stay within the board.
      float x = left + static_cast<float>(c) * kBubble + (r % 2 ? kBubble * 0.5f : 0.f);
      float y = top - static_cast<float>(r) * kRowStep;
      std::string base = cell, overlay;
      // "bubble_green+cover_ice" becomes the base "bubble_green" and the overlay "cover_ice".
      if (auto plus = cell.find('+'); plus != std::string::npos) {
        base = cell.substr(0, plus);
        overlay = cell.substr(plus + 1);
      }
      auto& b = addSprite(rt, art, base, {x, y, 0}, &board, "Bubbles", 0);
      // As a child at {0, 0, 0} the overlay sits exactly on its bubble, and order 1 draws it above
      // the bubble's 0.
      if (!overlay.empty()) addSprite(rt, art, overlay, {0, 0, 0}, &b.gameObject(), "Bubbles", 1);
    }
  }

  const float bottom = view.y;
  auto& launcher = addSprite(rt, art, "launcher", {0, bottom + 2.1f, 0}, nullptr, "Default", 0);
  launcher.transform().localEulerAngles.z = 12;
  // It shares the launcher's position, so its order must be the higher one: launcher 0, chef 1,
  // this bubble 2.
  addSprite(rt, art, "bubble_blue", {0, bottom + 2.1f, 0}, nullptr, "Default", 2);
  addSprite(rt, art, "chef", {-2.3f, bottom + 1.1f, 0}, nullptr, "Default", 1);
  addSprite(rt, art, "bubble_yellow", {1.4f, bottom + 1.0f, 0}, nullptr, "Default", 1).transform().localScale = {
      0.8f, 0.8f, 1};
  // The table ends at row 7, so a height of 8 row steps puts the bird one row below the last
  // bubbles.
  addSprite(rt, art, "bird", {2.6f, top - 8 * kRowStep, 0}, nullptr, "Effects", 0);

  // Needs the sound library installed above: with no music playing yet, the menu asks the sound
  // bank for the track while it is built.
  demo_menu::DemoMenu::create(rt);
}

}  // namespace

const std::vector<std::vector<std::string>>& demoBoardRows() { return kRows; }

void buildDemoScene(Runtime& rt) { build(rt); }

// Only hands the builder over under the scene's name; no object is created here.
void registerDemoScene(Runtime& rt) { rt.registerScene(kDemoScene, build); }

}  // namespace demo_scene
