#pragma once
// PlayerBubbles: the bubbles the player shoots, the charge orb and the win bonus.
//
// The queue: the primary slot (the current bubble on the launcher), the
// secondary one and, with Super Swap, a tertiary one; the count of bubbles
// left; the colour of every new queue bubble (queue_rules::ColourChoice over
// the board's colours); swaps; the hand-over of the current bubble to its
// flight; the refill when a turn completes; an in-game booster standing on the
// launcher in place of the primary bubble; the hooked bubble put into the
// queue; and the three pre-game boosters read from the stored flags.
//
// The charge orb (ChargedShotEquip.cpp): a provisional and a shown charge
// level; feeding the current bubble to it; equipping the charged shot when it
// is full. The win bonus: the bubbles left fly out and burst for bonus score.
//
// Wiring: the scene sets the references below, then the game screen calls
// Initialize when it builds the level and SpawnInitialBubbles when play
// begins. GameLogic reaches the queue as BubbleQueue and ChargeOrb. The
// component listens for ETurnCompletedEvent and EIGBStatusEvent while it
// exists. Every slot move is one tween sequence (swappingBubbles is set while
// it runs); everything runs on the main thread.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/boosters/ChargeMeter.h"
#include "board/logic/BubbleQueue.h"
#include "board/logic/ChargeOrb.h"
#include "board/model/IGBBubble.h"
#include "board/shooting/QueueRules.h"
#include "engine/core/Component.h"
#include "engine/math/Vec.h"
#include "engine/tween/Sequence.h"
#include "foundation/events/EventManager.h"
#include "foundation/events/Events.h"
#include "foundation/events/GameTypes.h"

class Bubble;
class BubbleFactory;
class BubblePool;
class Chef;
class GameLogic;
class Level;
class Orb;
class Shooter;
class ShootingScreen;
struct GameConfiguration;
struct LevelInfo;
namespace engine {
class ParticleSystem;
class Renderer;
namespace ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

/// A slot's place in the world: the world centre of a UI rectangle, or a
/// fixed world point when no rectangle is set.
struct QueuePivot {
  engine::Ref<engine::ui::RectTransform> rect;
  engine::Vec3 world{};
  engine::Vec3 position() const;
};

class PlayerBubbles : public engine::Component,
                      public BubbleQueue,
                      public ChargeOrb,
                      public IEventListener<ETurnCompletedEvent>,
                      public IEventListener<EIGBStatusEvent> {
 public:
  // ---- scene references (set before Initialize) ----------------------------
  const GameConfiguration* GameConfig = nullptr;
  ShootingScreen* GameScreen = nullptr;
  engine::Ref<GameLogic> gameLogic;
  Level* level = nullptr;
  engine::Ref<::BubblePool> BubblePool;
  engine::Ref<::BubbleFactory> BubbleFactory;
  engine::Ref<Shooter> shooter;
  engine::Ref<Chef> chef;
  /// The charge orb's object (it carries the Orb), its fill image and particles; all optional.
  engine::Ref<engine::GameObject> EnergyOrb;
  engine::Ref<engine::ui::Image> EnergyOrbFill;
  engine::Ref<engine::ParticleSystem> EnergyOrbParticles;
  engine::Ref<engine::ui::Button> buttonSwitch;
  engine::Ref<engine::ui::Text> numBubblesText;
  QueuePivot primaryBubblePivot, secondaryBubblePivot, tertiaryBubblePivot, chargedShotPivot;
  /// Uniform index in [0, n) for the colour choice; the engine's generator when empty.
  std::function<int(int)> randomIndex;

  // ---- the queue -------------------------------------------------------------
  const LevelInfo* currentLevelInfo = nullptr;
  /// Length of the queue: 2, or 3 with Super Swap.
  int shooterBubbleCount = 2;
  engine::Ref<Bubble> primaryBubble, secondaryBubble, tertiaryBubble;
  /// What flies on the next release: the primary bubble, a booster bubble, or nothing.
  engine::Ref<Bubble> currentBubble;
  /// The bubble the hook pulled out of the board.
  engine::Ref<Bubble> hookedBubble;
  /// A slot move (swap, refill step, orb feed, charged-shot equip) runs.
  bool swappingBubbles = false;
  /// A refill, a pending charged shot or a hook pull blocks the queue.
  bool spawningNextBubbles = false;
  bool isSuperSwapActive = false;
  bool isChargeShotPGBEnabled = false;
  /// An in-game booster bubble stands on the launcher.
  bool IsIGBActive = false;
  std::optional<IGBBubbleType> inGameBoosterType;
  /// The charged shot is being brought in (booster buttons refuse presses).
  bool equipingChargeShotAnimRunning = false;
  /// The colour choice's repetition guard.
  queue_rules::ColourChoice colourChoice;

  // ---- level flow --------------------------------------------------------------
  /// When the level is built: counts, flags and slots afresh, then the pre-game boosters.
  void Initialize(const LevelInfo& levelInfo, Level& board, GameLogic& logic);
  /// When play begins (and after a continue): the launcher moves to the primary
  /// pivot and the queue fills; with Charge Fill the charged shot comes too.
  void SpawnInitialBubbles();
  /// The launcher's release: the current bubble flies `path` (a top-row shot
  /// when `isShootingTopRow`) to settle in `aimedCell`, the ghost's cell, when
  /// there is one. Refused with no current bubble, during a slot move or the
  /// charged shot's arrival, or while the screen's input is locked; answers
  /// whether the bubble flew.
  bool ShootBubble(engine::Vec2 shootDir, engine::Vec2 hitPoint, std::vector<engine::Vec3> path,
                   std::vector<Bubble*> collidedBubbles, bool isShootingTopRow,
                   std::optional<LevelUtils::Cell> aimedCell = std::nullopt);
  /// The swap button.
  void btnSwapBubblesPressed() { SwapBubbles(); }
  void SwapBubbles();
  /// The booster bar armed `type`: its bubble stands on the launcher.
  void CreateInGameBoosterBubble(IGBBubbleType type);
  /// Plays `animation` on the current bubble when it is an in-game booster.
  void animateIfIGBEquipped(IGBBubble::IGBBubbleAnimationType animation);
  /// Puts `bubble` into the primary slot (the hook's pull, the charged-shot equip).
  void replaceLastBubble(Bubble* bubble);
  /// Clears the hooked bubble; without Super Swap the queue length returns to 2.
  void removeExtraBubble();
  bool HasBubblesLeftToShoot() const { return static_cast<bool>(primaryBubble); }
  Bubble* GetSecondaryBubble() const { return secondaryBubble.get(); }

  // ---- BubbleQueue --------------------------------------------------------------
  int NumBubblesLeft() const override { return numBubblesLeft_; }
  Bubble* LastShotBubble() const override { return lastShotBubble_.get(); }
  engine::Vec3 LastShotDir() const override { return lastShotDir_; }
  /// Raise the booster's shot or used status on the event bus (its type always Beam).
  void OnIGBBubbleShot() override;
  void OnIGBBubbleUsed() override;
  void OnGameEnded() override;
  /// The count becomes the continue offer's bubbles (not added), the queue fills again.
  void OnGameContinuedForAd(bool forAd) override;
  void PlayEndGameSequence() override;
  bool hasCurrentBubble() const override { return static_cast<bool>(currentBubble); }
  void HandleTurnCompleted() override { HandleEvent(ETurnCompletedEvent{}); }

  // ---- ChargeOrb ------------------------------------------------------------------
  void setChargedShotFillTemp(float amount) override;
  void FillChargedShot(float amount) override;
  bool shouldEquipChargedShot() const override { return shouldEquipChargedShot_; }
  /// Refused while the charged shot stands on the launcher or a booster is armed.
  void equipChargedShot() override;
  bool isChargedShotEquipped() const override { return chargedShotEquipped_; }
  void clearChargedShotEquipped() override { chargedShotEquipped_ = false; }
  engine::GameObject* orbTarget() const override;
  /// The orb's button: feeds the current bubble to the orb unless a booster is armed.
  void btnChargedShotPressed();
  /// Refused while the charged shot is equipped, with an empty primary slot, a
  /// primary bubble that is no colour bubble, or while the queue moves.
  void consumeBubbleForChargedShot();
  float energyOrbFillLevel() const { return meter_.shown(); }
  float energyOrbFillLevelTemp() const { return meter_.provisional(); }
  bool IsPlayingEndGameSequence() const { return playingEndGameSequence_; }
  void StopEnergyOrbParticles();

  // ---- events -------------------------------------------------------------------
  void HandleEvent(ETurnCompletedEvent evt) override;
  void HandleEvent(EIGBStatusEvent evt) override;

  /// A slot move: the bubble follows the start pivot, a bend point and the end
  /// pivot (or the two pivots for the orb), scaling to the target slot's scale.
  enum class Move { SecondaryToPrimary, PrimaryToSecondary, TertiaryToSecondary, PrimaryToTertiary, PrimaryToCharge };

  /// True for a timer level (the count does not drop and shows "∞").
  bool isTimerLevel() const;

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  friend class PlayerBubblesProbe;

  void setupForPGB();
  void updateBubblesLeftText();
  /// A bubble of the chosen colour, fresh from its pool at `at`, scaled `scale`.
  Bubble* CreateRandomBubbleFromGrid(engine::Vec3 at, engine::Vec3 scale);
  Bubble* createBubbleWithColour(ColorBubbleType colour, engine::Vec3 at, engine::Vec3 scale);
  /// Colour bubbles whose colour has left the board are replaced.
  void updateShooterBubbles();
  void SpawnNextBubbles();
  void advanceOne();
  void advanceTwo();
  engine::tween::Sequence animateSwap(Bubble& bubble, Move move, bool reversed, std::function<void()> then = {});
  void showQueue(bool shown);
  void restoreAfterBooster();
  void returnBubble(engine::Ref<Bubble>& slot);
  void returnSlots();
  int randomIndexFor(int n);
  engine::Routine hookCompletion();
  engine::Routine endGameBonus();
  /// The charge is full: the charged shot is to be equipped and blocks the queue.
  void chargeFull();
  /// Tweens the orb's fill image to `amount` over `seconds` (at once for 0).
  void setOrbFill(float amount, float seconds);

  int numBubblesLeft_ = 0;
  engine::Ref<Bubble> lastShotBubble_;
  engine::Vec3 lastShotDir_{0, 1, 0};
  bool shouldEquipChargedShot_ = false;
  bool chargedShotEquipped_ = false;
  bool playingEndGameSequence_ = false;
  ChargeMeter meter_;
  engine::Ref<Orb> chargedOrb_;
  /// Pictures of the queue hidden while a booster stands on the launcher.
  std::vector<engine::Ref<engine::Renderer>> hiddenRenderers_;
};
