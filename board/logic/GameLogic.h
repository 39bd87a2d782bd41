#pragma once
// GameLogic: what a shot does once it reaches the board, and the turn around it.
//
// The shot resolution attaches the shot to the nearest free cell, sets off the
// special bubbles it touches, clears the clouds beside it, pops its
// same-colour group ring by ring outward from the shot (and what special
// bubbles, in-game boosters and the charged shot add), drops the islands that
// no longer reach the top row and credits every bubble that leaves.
//
// The open-wave counter `countCluster` is the one join of the parallel
// animations that follow a shot. Each of these holds an OpenWave while it
// runs: the resolution of the landing itself (until its last step, so through
// the charged shot's and the in-game bombs' waits), a ring wave (until the
// island check its last bubble starts), a single destruction
// (checkAndDestroyBubble, until its island check), the wait of a delayed wave,
// a hooked bubble, the bird level's turn delay and a delayed fall. A hold
// closes only after what it sets off has opened its own, and the last one to
// close ends the turn (checkTurnCompletion). So the turn completes once, after
// the last wave.
//
// A bubble taken by a wave is marked IsBeingDestroyed (getValidExplosionBubbles)
// and no second wave takes it: every list that pops goes through that marking,
// so nothing is destroyed or credited twice.
//
// The turn controller (checkTurnCompletion, completeTurn) moves the bird and
// the waiting wings, checks the goals, raises ETurnCompletedEvent once per
// turn and ends the level with a win or the continue offer.
//
// Scene references are set by the game screen and live as long as the scene.
// Main thread only; everything timed runs as routines of this component.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "board/logic/GameState.h"
#include "board/logic/ScoreManager.h"
#include "board/model/BoardEvents.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/math/Vec.h"

class BoardScroll;
class BubbleFactory;
class BubbleQueue;
class ChargeOrb;
class ChefReactions;
class ColorBubble;
class EscapeBird;
class GoalCounter;
class LevelAnalytics;
class ObjectPool;
class PlayScreen;
class ScoreDisplay;
class SpecialBubble;
struct GameConfiguration;
struct LevelInfo;
namespace engine {
class Random;
}

class GameLogic : public BoardEvents {
 public:
  // ---- scene references --------------------------------------------------
  const GameConfiguration* gameConfig = nullptr;
  PlayScreen* gameScreen = nullptr;
  BoardScroll* gameScroll = nullptr;
  BubbleQueue* playerBubbles = nullptr;
  ChargeOrb* chargeOrb = nullptr;
  engine::Ref<BubbleFactory> bubbleFactory;
  ScoreDisplay* gameUi = nullptr;
  GoalCounter* hudGoals = nullptr;
  ChefReactions* chef = nullptr;
  LevelAnalytics* analytics = nullptr;
  /// The floating score texts (objects carrying a FloatingScore).
  engine::Ref<ObjectPool> scoreTextPool;
  /// The bird of bird levels (its object carries an EscapeBird), made by StartGame.
  engine::Template prefabRefBird;
  engine::Ref<engine::GameObject> GOBird;

  // ---- the level (SetGameInfo) --------------------------------------------
  const LevelInfo* levelInfo = nullptr;
  float tileWidth = 0, tileHeight = 0, totalWidth = 0, totalHeight = 0;
  /// The cell positions kept by the game screen and the scroll; row 0 places
  /// shots that reach the top line. Null: the grid formula is used.
  const std::vector<std::vector<engine::Vec2>>* tilePositions = nullptr;

  // ---- the attempt ----------------------------------------------------------
  std::unique_ptr<ScoreManager> scoreManager;
  std::unique_ptr<GameState> gameState;
  /// Play is on (StartGame, a continue); cleared by EndGame and Reset.
  bool GameStarted = false;
  /// Won or lost; goal checks stop.
  bool gameHasEnded = false;
  /// A turn is in progress (the queue opens one at each shot).
  bool currentTurnActive = false;
  /// Turns started since the scene was loaded (a restart keeps counting).
  int turnNumber = 0;
  /// The score when the previous turn completed.
  int lastScore = 0;
  /// Forces a win at the next goal check (debug panel).
  bool winGame = false;

  // ---- the shot being resolved ----------------------------------------------
  engine::Ref<Bubble> lastShotBubble;
  engine::Ref<Bubble> lastTouchedBubble;
  bool didBubbleCollideWithTop = false;
  /// Open destruction waves (see the header comment).
  int countCluster() const { return countCluster_; }
  /// Bubbles carried by wings that have been cut loose and not landed yet.
  std::vector<engine::Ref<Bubble>> floatingObjects;
  /// Read before input is unlocked; never set, cleared at the end of every ring wave.
  bool IsChainingBoosters = false;
  bool IsChainingVoids = false;

  // ---- level flow -----------------------------------------------------------
  /// Every attempt: stores the board and its layout, a new GameState and ScoreManager, sets the goal counter.
  void SetGameInfo(Level& board, const LevelInfo& info, float tileW, float tileH, float totalW, float totalH,
                   const std::vector<std::vector<engine::Vec2>>* positions, engine::GameObject* topLine);
  /// A restart: the state's score and counts to 0, play off.
  void Reset();
  /// Play begins; a bird level gets its bird and its first turn.
  void StartGame();
  /// Some part of the turn's work is done: move the bird, send waiting wings,
  /// then complete the turn (or, with no turn open, check the goals).
  void checkTurnCompletion() override;
  void CheckGoals();
  void EndGame();
  /// A timer level's board reached its bottom line.
  void timerLevelFailed();
  void ContinueGameForAd(bool forAd);
  void RestartGame();
  /// Debug: win at once.
  void WinGame();

  // ---- the shot resolution (hooks the bubbles call) ----------------------------
  void HandleMatches(Bubble* shot, Bubble* touched) override;
  /// Attaches the shot next to the cell (row, column), then resolves it.
  void HandleMatches(Bubble* shot, int row, int column);
  void HandleTopRowMatches(Bubble* shot) override;
  /// Pops `bubbles` (those no wave has taken yet) in list order, `delaySeconds` apart.
  void RingExplodeBubbles(std::vector<Bubble*> bubbles, bool transformVoids, float delaySeconds) override;
  void handleBubbleHooked(Bubble* hooked) override;
  void OnBubbleExploded(Bubble* b) override;
  /// The burst score of a booster's flight (the hammer's and the beam's targets).
  void setBubblesBurstScore(const std::vector<Bubble*>& bubbles) override;
  void setBubbleDroppedScore(Bubble* b) override;

  // ---- waves ------------------------------------------------------------------
  /// Keeps, in order, the bubbles no wave has taken yet and marks them taken.
  std::vector<Bubble*> getValidExplosionBubbles(const std::vector<Bubble*>& bubbles);
  /// Starts a wave on `tiles`: drops them (`fall`) or pops them `delaySeconds`
  /// apart, in ring order from the last shot when `simulateRing` is set.
  void destroyTiles(std::vector<Bubble*> tiles, bool fall, float delaySeconds, bool simulateRing);
  /// destroyTiles on the valid bubbles of `tiles`.
  void checkAndDestroyTiles(const std::vector<Bubble*>& tiles, bool fall, float delaySeconds, bool simulateRing);
  /// After `delaySeconds` (an open wave meanwhile): with `completeMatches`, the
  /// same-colour groups of 3 or more of its colour bubbles, then the list.
  void destroyTilesDelayed(const std::vector<Bubble*>& tiles, float delaySeconds, bool fall, bool completeMatches);
  /// After `initialDelaySeconds`, destroyTiles on the bubbles valid now.
  void checkAndDestroyTilesDelayed(const std::vector<Bubble*>& tiles, bool fall, float initialDelaySeconds,
                                   float delaySeconds, bool simulateRing);
  /// One bubble, unless a wave has taken it already; starts an island check.
  void checkAndDestroyBubble(Bubble* b);
  /// One bubble at once, whether or not a wave has taken it: marked so no
  /// wave takes it again, destroyed, with its own island check when asked.
  void destroyNow(Bubble* b, bool islandCheck);
  /// Takes one bubble off the board: covers absorb, specials go off, anything
  /// else shows its effect, leaves and is credited.
  void DestroyBubble(Bubble* b);
  /// Drops one bubble (a web cell is destroyed instead; wings carry theirs away).
  void DestroyBubbleFalling(Bubble* b);
  /// Drops the bubble after `delaySeconds`, an open wave meanwhile.
  void destroyBubbleFallingDelayed(Bubble* b, float delaySeconds);
  /// One open destruction wave: holds 1 on countCluster from openWave until it
  /// closes; the last to close ends the turn's waves (checkTurnCompletion,
  /// while a turn is open). A hold dropped unclosed (its routine torn down)
  /// gives its 1 back and nothing more; one opened before the counter was last
  /// reset (an earlier shot, an earlier attempt) gives nothing back. Move-only.
  class OpenWave {
   public:
    OpenWave() = default;
    OpenWave(OpenWave&& other) noexcept;
    OpenWave& operator=(OpenWave&& other) noexcept;
    OpenWave(const OpenWave&) = delete;
    OpenWave& operator=(const OpenWave&) = delete;
    ~OpenWave();
    /// Gives the 1 back; the last open wave ends the turn's waves.
    void close();
    bool isOpen() const { return static_cast<bool>(logic_); }

   private:
    friend class GameLogic;
    OpenWave(GameLogic& logic, std::uint64_t epoch) : logic_(&logic), epoch_(epoch) {}
    void release(bool endTurn);
    engine::Ref<GameLogic> logic_;
    std::uint64_t epoch_ = 0;
  };
  /// Opens a wave on countCluster.
  OpenWave openWave();

  /// The island check: drops what no longer hangs, then closes `wave`.
  void RemoveFloatingBubbles(OpenWave wave);
  void resolveSpecialBubble(SpecialBubble* special, Bubble* shot);
  void RemoveCover(ColorBubble& bubble);
  void ResolveTouchedClouds(Bubble& shot);
  /// Wings with nowhere to go: wings and bubble back to their pools, no credit.
  void destroyFlyingBubble(Bubble* b) override;
  /// The shooting colours become the colours on the board.
  void UpdateAvailableColors();

  // ---- what the blockers and special bubbles read and ask (BoardEvents) -------
  BubblePool* bubblePools() const override;
  bool isTurnActive() const override { return currentTurnActive; }
  int turnCount() const override { return turnNumber; }
  LevelObjectiveType levelKind() const override;
  std::vector<ColorBubbleType> availableColours() const override;
  std::optional<LevelUtils::Cell> birdCell() const override;
  void removeFloatingObject(Bubble* b) override;
  void performScroll() override;

  /// The level's first goal is BirdEscape.
  bool isBirdLevel() const;
  bool isTimerLevel() const;
  /// The bird of a bird level once play has begun, else null.
  EscapeBird* bird() const;
  /// Plays a board sound by name (see BoardSounds).
  void playSound(std::string_view name);

 protected:
  void onApplicationPause(bool paused) override;

 private:
  engine::Routine runPostShootingLogic(engine::Ref<Bubble> shot);
  /// Pops one bubble of a ring wave; the last one carries the wave (`ring` open).
  engine::Routine popInSequence(engine::Ref<Bubble> bubble, float waitSeconds, OpenWave ring);
  engine::Routine islandCheck(OpenWave wave);
  engine::Routine delayedWave(std::vector<engine::Ref<Bubble>> tiles, float delaySeconds, bool fall,
                              bool completeMatches, OpenWave wait);
  engine::Routine delayedCheckedWave(std::vector<engine::Ref<Bubble>> tiles, bool fall, float initialDelaySeconds,
                                     float delaySeconds, bool simulateRing);
  engine::Routine delayedFall(engine::Ref<Bubble> bubble, float delaySeconds, OpenWave wait);
  engine::Routine coverRemoval(engine::Ref<engine::GameObject> cover, CoverType type, engine::Vec3 at);
  engine::Routine birdTurnDelay(OpenWave delay);

  /// Pops an already marked list ring by ring (an open wave until its island check).
  void explodeInRings(const std::vector<Bubble*>& bubbles, float delaySeconds);
  /// Orders `bubbles` by rings around the queue's last shot.
  std::vector<Bubble*> SimulatedRingExplodeBubbles(const std::vector<Bubble*>& bubbles) const;
  void sendChargeParticles(const std::vector<Bubble*>& tiles);
  void burstScore(const std::vector<Bubble*>& bubbles, const Bubble* exploder);
  void completeTurn();
  void winLevel();
  /// A new shot or attempt: no wave is open; holds opened before give nothing back.
  void resetWaves();
  int birdRow() const;
  /// The board's cell (Row, Column), spare row included, holds `b`.
  bool onBoard(const Bubble* b) const;
  engine::Random& rng();

  int countCluster_ = 0;
  /// Bumped by resetWaves: holds of an older epoch are stale.
  std::uint64_t waveEpoch_ = 0;
  /// Waves opened since the last reset (the resolution's own included).
  int wavesOpened_ = 0;
  /// The bird-level turn delay runs: the turn was completed and stays open
  /// only to finish its falls; its second completion raises no event.
  bool turnDelayRunning_ = false;
};
