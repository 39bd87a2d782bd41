#pragma once
// InGameBoosterButton: one in-game booster on the booster bar.
//
// Initialize (by the bar) reads the unlock flag, unlocks the booster once the
// player is past its tutorial level and hides a button still locked; an
// unlocked one shows its sprite and count badge. A press is taken only when
// the host's play state passes the guards (booster_rules::pressAccepted); it
// lets go of the aim, then:
//   unlimited (tutorial level)  rings, arms the booster; the first time it
//                               also tells the tutorial (stage 1 complete)
//   count 0 or less             opens the shop; when the shop closes with a
//                               count above 0 and the guards still pass
//                               (the level may have ended meanwhile) it arms
//   otherwise                   arms, unless a booster is armed already
// Arming raises EIGBStatusEvent {activated, type} and asks the host to put
// the booster on the launcher. The count is taken by the bar once the
// booster has been used. While unlimited, the ring pulses: wait 0.2 s, scale
// to 0.9 in 0.5 s, to 0.7 in 0.5 s, again. Main thread only.
#include <functional>

#include "board/boosters/BoosterBarHost.h"
#include "engine/core/Component.h"
#include "engine/render/Texture.h"
#include "foundation/events/GameTypes.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
struct GameConfiguration;

class InGameBoosterButton : public engine::Component {
 public:
  IGBBubbleType boosterBubbleType = IGBBubbleType::HorizontalBomb;
  engine::Ref<engine::ui::Image> boosterImage;
  /// The count badge, and the two places it moves between.
  engine::Ref<engine::GameObject> GOAmount;
  engine::Ref<engine::GameObject> pivotAmountAvailable;
  engine::Ref<engine::GameObject> pivotAmountUnavailable;
  engine::Ref<engine::GameObject> BackgroundRing;
  engine::Ref<engine::ui::Text> amountText;
  const GameConfiguration* gameConfig = nullptr;
  /// The game screen; set by Initialize, lives as long as the scene.
  BoosterBarHost* gameScreen = nullptr;
  bool isAvailable = false;
  /// Unlimited for this level (the booster's tutorial).
  bool isAvailableInfinetly = false;
  bool isTutorialStage1Complete = false;
  /// Told once, at the first unlimited use (the tutorial's first stage is done).
  std::function<void()> onTutorialStage1Complete;

  void Initialize(BoosterBarHost& screen, engine::SpritePtr boosterSprite);
  /// The button's action.
  void OnButtonPressed();
  /// The badge from the stored count (or "∞").
  void UpdateAmount();
  /// The booster's tutorial level: shown, ringed, available and unlimited.
  void setupForTutorialLevel();

  int storedCount() const;
  bool pulseRunning() const { return pulseRunning_; }

 protected:
  void update(float dt) override;

 private:
  void arm();
  void openShop();
  void pulse();

  bool pulseRunning_ = false;
};
