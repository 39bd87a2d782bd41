#pragma once
// Every sprite of the game, painted in code at first use and cached by name.
// The painters and the table of names are the catalogue (ArtCatalogue.h).
//
// Bubble-sized sprites are 128x128 pixels at kBubblePixelsPerUnit, so a bubble
// is kBubbleWorldSize (0.11 / 0.175 ≈ 0.6286) world units wide and high: the
// size at which the board's top line (0.6 bubble heights above the first row)
// and its cell formula (0.11 + 0.425 heights) agree. Overlays share that
// scale so they sit exactly on a bubble. UI sprites use 100 pixels per unit;
// buttons and panels carry 9-slice borders.
//
// Names:
//   bubbles       bubble_red, bubble_green, bubble_blue, bubble_purple, bubble_yellow
//   specials      special_bomb, special_horizontal_bomb, special_line_blast (arrow
//                 points up; rotate the object to aim), special_firecrackers,
//                 special_tint_bomb, special_color_bomb
//   blockers      blocker_iron, overlay_web, overlay_wings (256x128: wings reach
//                 past the bubble), chameleon_red ... chameleon_yellow
//   boosters      booster_color_bomb, booster_rainbow, booster_horizontal_bomb,
//                 booster_hammer, booster_beam, booster_hook, booster_ring (the
//                 tutorial's glowing ring around a bar button)
//   pre-game      pgb_extra_bubbles, pgb_super_swap, pgb_charge_fill
//   collectables  bubble_recipe
//   covers        cover_ice, cover_cloud (semi-transparent, drawn over a bubble)
//   characters    launcher (pivot at the barrel's turning point), chef, bird
//   icons         icon_coin, icon_ad_coin, icon_heart, icon_star, icon_star_empty,
//                 icon_gear, icon_sound_on, icon_sound_off, icon_music_on,
//                 icon_music_off, icon_close, icon_play, icon_pause, icon_lock,
//                 icon_infinity, icon_wifi_on, icon_wifi_off (connection), icon_timer,
//                 piggy_bank (160x128)
//   UI            button_green, button_blue, button_orange, button_grey (9-sliced),
//                 panel (cream with border, 9-sliced), dimmer (black, 60% alpha),
//                 pill (white fully rounded bar, 9-sliced; tint it)
//   chests        chest_wooden, chest_silver, chest_golden
//   map and board map_pin (pivot at the tip), board_background (vertical
//                 gradient, stretch it), top_line (horizontal strip)
//   effects       particle_dot (soft white dot), particle_spark (white star)
//   rewards       the piggy bank, chest, daily-bonus and card sprites of
//                 RewardArt.h
//
// With a cache (setCache), a sprite is read back from the user's cache when a
// start before painted it with the same code; bakeInBackground paints the
// sprites no screen asked for yet on a worker thread, for the next start.
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/Texture.h"

namespace engine {
class BakeCache;
}

class GameArt : public engine::Service {
 public:
  GameArt() = default;
  ~GameArt() override;
  GameArt(const GameArt&) = delete;
  GameArt& operator=(const GameArt&) = delete;

  static constexpr float kBubbleWorldSize = 0.11f / 0.175f;
  static constexpr int kBubblePixels = 128;
  static constexpr float kBubblePixelsPerUnit = kBubblePixels / kBubbleWorldSize;

  /// The sprite called `name`, painted on first use. Unknown names log once
  /// and give a magenta placeholder, never null.
  engine::SpritePtr sprite(const std::string& name);
  bool has(const std::string& name) const;
  /// Every name above, in a stable order.
  static const std::vector<std::string>& names();
  /// Bubble sprite name for colour index 0..4 (red, green, blue, purple, yellow).
  static const std::string& bubbleName(int colorIndex);

  /// All sprites on one sheet, `cell` pixels per sprite, for reviewing the art.
  engine::Image contactSheet(int cell = 144);

  /// Painted sprites are kept in `cache` (null: none); it must outlive this.
  void setCache(const engine::BakeCache* cache) { disk_ = cache; }
  /// Cache key of a sprite: its name and a hash of the code that paints it.
  static std::uint64_t cacheKey(const std::string& name);
  /// Paints every sprite missing from the cache on a worker thread and stores
  /// it there (keeping nothing in memory); removes entries of older code.
  void bakeInBackground();
  /// Waits for the background bake to finish (tests, tools).
  void waitForBake();
  /// Drops the pictures the runtimes of this process share (they are painted
  /// or read back again on next use).
  static void forgetPainted();

 private:
  std::map<std::string, engine::SpritePtr> cache_;
  const engine::BakeCache* disk_ = nullptr;
  std::thread baker_;
  std::shared_ptr<std::atomic<bool>> stopBake_;
};
