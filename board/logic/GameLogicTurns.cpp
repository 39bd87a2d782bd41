// The turn controller and the level flow: turn completion, goals, win and loss.
#include <algorithm>

#include "board/logic/BoardScroll.h"
#include "board/logic/BubbleQueue.h"
#include "board/logic/ChargeOrb.h"
#include "board/logic/ChefReactions.h"
#include "board/logic/EscapeBird.h"
#include "board/logic/GameLogic.h"
#include "board/logic/GoalCounter.h"
#include "board/logic/LevelAnalytics.h"
#include "board/logic/LevelGoals.h"
#include "board/logic/LevelStars.h"
#include "board/logic/PlayScreen.h"
#include "board/model/BlockerFlyingBubble.h"
#include "board/model/BubbleFactory.h"
#include "board/model/FxPool.h"
#include "board/model/Level.h"
#include "board/model/LevelInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "foundation/data/PPLevelData.h"
#include "foundation/data/PlayerPrefsManager.h"
#include "foundation/events/EventManager.h"
#include "foundation/events/Events.h"
#include "foundation/events/GameConfiguration.h"

namespace {
constexpr float kBirdTurnDelay = 0.2f;
}  // namespace

bool GameLogic::isBirdLevel() const { return levelInfo && levelInfo->levelType() == LevelObjectiveType::BirdEscape; }

bool GameLogic::isTimerLevel() const { return levelInfo && levelInfo->levelType() == LevelObjectiveType::Timer; }

EscapeBird* GameLogic::bird() const {
  engine::GameObject* obj = GOBird.get();
  return obj ? obj->getComponent<EscapeBird>() : nullptr;
}

BubblePool* GameLogic::bubblePools() const {
  const BubbleFactory* factory = bubbleFactory.get();
  return factory ? factory->BubblePool.get() : nullptr;
}

LevelObjectiveType GameLogic::levelKind() const {
  return levelInfo ? levelInfo->levelType() : LevelObjectiveType::ClearAllBubbles;
}

std::vector<ColorBubbleType> GameLogic::availableColours() const {
  return levelInfo ? levelInfo->AvailableColors : std::vector<ColorBubbleType>{};
}

std::optional<LevelUtils::Cell> GameLogic::birdCell() const {
  const EscapeBird* b = bird();
  if (!b) return std::nullopt;
  return LevelUtils::Cell{b->currentRow(), b->currentColumn()};
}

void GameLogic::removeFloatingObject(Bubble* b) {
  std::erase_if(floatingObjects, [b](const engine::Ref<Bubble>& r) { return r.get() == b || !r; });
}

void GameLogic::performScroll() {
  if (gameScroll) gameScroll->PerformScroll();
}

int GameLogic::birdRow() const {
  const EscapeBird* b = bird();
  // 0 stands for a missing bird here, but GameState keeps -1 until a bird reports. The goal test
  // reads that one, so this 0 cannot win a bird level.
  return b ? b->currentRow() : 0;
}

// ---- the attempt -----------------------------------------------------------------

void GameLogic::SetGameInfo(Level& board, const LevelInfo& info, float tileW, float tileH, float totalW, float totalH,
                            const std::vector<std::vector<engine::Vec2>>* positions, engine::GameObject* topLine) {
  level = &board;
  levelInfo = &info;
  tileWidth = tileW;
  tileHeight = tileH;
  totalWidth = totalW;
  totalHeight = totalH;
  layoutInfo = {tileW, tileH, totalW, totalH};
  tilePositions = positions;
  GOTopLine = topLine;
  // The old state stops listening as it goes.
  gameState = std::make_unique<GameState>(&board);
  scoreManager = std::make_unique<ScoreManager>(gameConfig ? *gameConfig : GameConfiguration::Shipped());
  resetWaves();
  floatingObjects.clear();
  turnDelayRunning_ = false;
  if (hudGoals) {
    hudGoals->setGoal(info.levelType());
    hudGoals->updateObjectiveCount(board, birdRow());
  }
}

void GameLogic::Reset() {
  if (gameState) gameState->Reset();
  GameStarted = false;
  gameHasEnded = false;
}

void GameLogic::StartGame() {
  engine::log::info("Start game called");
  if (isBirdLevel() && !GOBird && prefabRefBird) {
    engine::GameObject& obj = runtime().instantiate(prefabRefBird);
    obj.transform().setPosition({0, 0, 0});
    // Set before bird() is called below, which finds the component through this reference.
    GOBird = &obj;
    // The first turn is open before the bird's first step, which may complete it at once.
    currentTurnActive = true;
    ++turnNumber;
    if (EscapeBird* b = bird()) {
      b->setGameLogic(*this);
      b->setupInitialLocation();
      if (gameScreen) gameScreen->linkBirdParents(*b);
    } else {
      engine::log::error("The bird template has no bird");
    }
  }
  GameStarted = true;
}

void GameLogic::EndGame() {
  GameStarted = false;
  if (playerBubbles) playerBubbles->OnGameEnded();
}

void GameLogic::timerLevelFailed() {
  engine::log::info("Timer level failed");
  if (gameScroll) gameScroll->setScrollDisabled(true);
  // With this flag up CheckGoals returns at once, so a turn that finishes behind the popup cannot
  // end the level again; ContinueGameForAd lowers it.
  gameHasEnded = true;
  if (gameScreen) gameScreen->ContinuePopupAsync();
}

void GameLogic::ContinueGameForAd(bool forAd) {
  GameStarted = true;
  // Lowered before play resumes, otherwise CheckGoals would ignore every later turn.
  gameHasEnded = false;
  if (gameScreen) gameScreen->OnGameContinued();
  if (!isTimerLevel()) {
    if (playerBubbles) playerBubbles->OnGameContinuedForAd(forAd);
    return;
  }
  if (gameScroll) gameScroll->timerLevelContinuedForAd(forAd);
  if (playerBubbles && !playerBubbles->hasCurrentBubble()) playerBubbles->HandleTurnCompleted();
}

void GameLogic::RestartGame() {
  if (gameScreen) gameScreen->RestartLevel();
}

void GameLogic::WinGame() {
  // The flag stands in for the goals: CheckGoals takes the winning branch even with goals still
  // open, though not once gameHasEnded is set.
  winGame = true;
  CheckGoals();
}

void GameLogic::onApplicationPause(bool paused) {
  if (!paused && !gameHasEnded) engine::log::info("unpause sound");
}

// ---- turns -------------------------------------------------------------------------

void GameLogic::checkTurnCompletion() {
  if (isBirdLevel())
    if (EscapeBird* b = bird()) {
      if (!b->isMovementCompleted()) {
        b->updateLocation();  // it calls back when it has moved
        return;
      }
      if (gameScroll) gameScroll->PerformScroll();
    }
  if (level && level->containsFlyingBubbles) {
    std::erase_if(floatingObjects, [](const engine::Ref<Bubble>& r) { return !r || !r->wings; });
    bool pending = false;
    for (const auto& r : std::vector<engine::Ref<Bubble>>(floatingObjects)) {
      Bubble* b = r.get();
      BlockerFlyingBubble* wings = b ? b->wings.get() : nullptr;
      if (!wings) continue;
      if (wings->shouldFlyToNewLocation) {
        wings->flyToNewLocation();  // its landing calls back
        pending = true;
      } else if (wings->isFlyingToNewLocation) {
        pending = true;
      }
    }
    if (pending) return;
  }
  if (currentTurnActive) {
    completeTurn();
  } else {
    CheckGoals();
    engine::log::warn("Danger: Turn completed twice");
  }
}

void GameLogic::completeTurn() {
  const int score = gameState ? gameState->Score : 0;
  if (turnDelayRunning_) {
    // The bird-level delay kept the turn open for its last falls: close it
    // without announcing the turn a second time.
    turnDelayRunning_ = false;
    engine::log::info("Turn: {} closed after its falls", turnNumber);
    CheckGoals();
    if (hudGoals && level) hudGoals->updateObjectiveCount(*level, birdRow());
    lastScore = gameState ? gameState->Score : score;
    currentTurnActive = false;
    return;
  }
  engine::log::info("Turn: {} completed", turnNumber);
  CheckGoals();
  EventManager::RaiseEvent(ETurnCompletedEvent{});

  const int gain = (gameState ? gameState->Score : score) - lastScore;
  ObjectPool* praise = nullptr;
  if (fxPool) {
    if (gain > 4000)
      praise = fxPool->Gratification3.get();
    else if (gain > 3000)
      praise = fxPool->Gratification2.get();
    else if (gain > 2000)
      praise = fxPool->Gratification1.get();
  }
  if (praise) {
    FxPool::spawnAt(praise, {0, 0, 0});
    static constexpr const char* kPraise[] = {"Aha", "Excellent", "Yeah"};
    playSound(kPraise[rng().next(3)]);
  }
  if (chef) {
    if (gain > 0) chef->setGoodShotReaction();
    chef->PlayShotReactionAnimation();
  }
  if (hudGoals && level) hudGoals->updateObjectiveCount(*level, birdRow());
  lastScore = gameState ? gameState->Score : score;

  if (isBirdLevel() && countCluster_ > 0) {
    turnDelayRunning_ = true;  // the turn stays open until its falls are done
    startRoutine(birdTurnDelay(openWave()));
  } else {
    currentTurnActive = false;
  }
}

engine::Routine GameLogic::birdTurnDelay(OpenWave delay) {
  co_await engine::WaitSeconds{kBirdTurnDelay};
  RemoveFloatingBubbles(std::move(delay));
  for (BlockerFlyingBubble* wings : runtime().findAll<BlockerFlyingBubble>())
    if (wings->shouldFlyToNewLocation) wings->flyToNewLocation();
}

// ---- goals and level end -------------------------------------------------------------

void GameLogic::CheckGoals() {
  // Both completeTurn branches, the closed-turn case and WinGame lead here, so this guard keeps a
  // level from ending twice.
  if (gameHasEnded || !gameState) return;
  const bool complete = !levelInfo || LevelGoals::allComplete(levelInfo->Goals, *gameState);
  if (complete || winGame) {
    winLevel();
    return;
  }
  // A loss needs both supplies gone: no bubble left and no charged shot waiting. The win was
  // tested above, so meeting the goals with the last bubble still wins.
  const bool bubblesLeft = playerBubbles && playerBubbles->NumBubblesLeft() > 0;
  const bool chargePending = chargeOrb && chargeOrb->shouldEquipChargedShot();
  if (bubblesLeft || chargePending) return;
  gameHasEnded = true;
  EndGame();
  if (gameScreen) gameScreen->ContinuePopupAsync();
}

void GameLogic::winLevel() {
  gameHasEnded = true;
  EndGame();
  if (gameScroll) gameScroll->setScrollDisabled(true);
  if (levelInfo) gameState->Score = std::max(gameState->Score, levelInfo->Star1Score);
  if (isBirdLevel() && gameScreen && gameScreen->hasBirdMother())
    if (EscapeBird* b = bird()) b->playCelebrationAnimation();

  if (levelInfo) {
    const int stored = PPLevelData::getNextLevel();
    const int next = stored == 0 ? 1 : stored;
    if (levelInfo->Number == next) {
      PPLevelData::setNextLevel(next + 1);
      PPLevelData::setUnlockedNextLevel(true);
      if (analytics) analytics->trackLevelUp();
      const int stars =
          level_stars::toSave(*levelInfo, gameState->Score, PPLevelData::getLevelStars(levelInfo->Number));
      if (stars > 0)
        if (PlayerPrefsManager* prefs = PlayerPrefsManager::Instance()) prefs->saveLevelStars(levelInfo->Number, stars);
    }
  }
  if (level) level->destroyGridBubblesGameEnd(*this);
  if (gameScreen) gameScreen->OpenLevelCompletedAnimation();
  if (playerBubbles && playerBubbles->NumBubblesLeft() >= 2)
    playerBubbles->PlayEndGameSequence();
  else if (gameScreen)
    gameScreen->OpenWinPopupAsync(0);
}
