#pragma once
// InGameBoostersWidget: the booster bar, six InGameBoosterButtons (indexed by
// IGBBubbleType) and a cancel button.
//
//   idle ──activated──▶ armed ──shot──▶ fired ──used──▶ idle
//     ▲                  │                               │
//     └────cancelled─────┘◀──────────────────────────────┘
//
// activated: the buttons hide, the cancel button shows, activeBooster := the
// type. shot: igbShot. used: igbShot, the stored count of activeBooster goes
// down by 1 (never below 0; nothing is taken for a tutorial's unlimited use;
// no upload), its badge refreshes, then as cancelled. cancelled: every
// available button shows again, the cancel button hides. The cancel button
// is ignored once the booster has been fired. The bar listens for
// EIGBStatusEvent from its first frame until it is destroyed; it reads the
// event's type only on activated and cancelled. Main thread only.
#include <array>
#include <optional>

#include "board/boosters/BoosterBarHost.h"
#include "board/boosters/InGameBoosterButton.h"
#include "engine/core/Component.h"
#include "engine/render/Texture.h"
#include "foundation/events/EventManager.h"
#include "foundation/events/Events.h"

struct GameConfiguration;
struct LevelInfo;

class InGameBoostersWidget : public engine::Component, public IEventListener<EIGBStatusEvent> {
 public:
  static constexpr int kButtonCount = 6;

  engine::Ref<engine::GameObject> GOCancelButton;
  BoosterBarHost* gameScreen = nullptr;
  std::array<engine::SpritePtr, kButtonCount> boosterSprites{};
  std::array<engine::Ref<InGameBoosterButton>, kButtonCount> buttons{};
  std::optional<IGBBubbleType> activeBooster;
  bool igbShot = false;

  /// By the game screen once the level is built (after the tutorial controller
  /// has prepared it): each button in type order with the screen and its sprite.
  void Initialize(const GameConfiguration& gameConfig, const LevelInfo& levelInfo, BoosterBarHost& screen);
  void HandleEvent(EIGBStatusEvent evt) override;
  /// The cancel button's action.
  void btnCancelPressed();

  InGameBoosterButton* button(IGBBubbleType type) const { return buttons[static_cast<std::size_t>(type)].get(); }

 protected:
  void start() override;
  void onDestroy() override;

 private:
  void showBar();
  void hideBar();
};
