/*
 * Runs one level from loading to its end popup. InitializeLevel loads and checks the definition,
 * builds the board and hands it to the shooter, queue, logic and scroll; a restart empties the old
 * board and goes through the same method again. Opening popups then lead to beginPlay, directly or
 * by way of a tutorial. The ends are routines that wait for the chef and then open a popup,
 * guarded by ending_ so that one runs at a time. Whether a shot is allowed follows from the input
 * lock, open popups and the state of the logic and scroll.
 */
#include "board/screen/GameScreen.h"

#include <algorithm>
#include <cmath>

#include "board/boosters/InGameBoostersWidget.h"
#include "board/logic/GameLogic.h"
#include "board/logic/LevelStars.h"
#include "board/model/BlockerFlyingBubble.h"
#include "board/model/BlockerSpiderWeb.h"
#include "board/model/Bubble.h"
#include "board/model/BubbleArt.h"
#include "board/model/BubbleCover.h"
#include "board/model/BubbleFactory.h"
#include "board/model/BubblePool.h"
#include "board/model/ColorBubble.h"
#include "board/model/FxPool.h"
#include "board/model/Level.h"
#include "board/model/LevelInfo.h"
#include "board/model/PoolReturn.h"
#include "board/screen/AdCoinsOffer.h"
#include "board/screen/ContinuePopup.h"
#include "board/screen/EndGamePopups.h"
#include "board/screen/GameUi.h"
#include "board/screen/LevelFlowRules.h"
#include "board/screen/LevelSource.h"
#include "board/screen/LifeBank.h"
#include "board/screen/PlayableLevel.h"
#include "board/screen/ShortPopups.h"
#include "board/screen/StartGamePopup.h"
#include "board/screen/TutorialHooks.h"
#include "board/shooting/Bird.h"
#include "board/shooting/Chef.h"
#include "board/shooting/GameScroll.h"
#include "board/shooting/LauncherMarkers.h"
#include "board/shooting/PlayerBubbles.h"
#include "board/shooting/Shooter.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/Store.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"
#include "foundation/data/PPLevelData.h"
#include "foundation/data/PlayerPrefsManager.h"
#include "foundation/events/GameConfiguration.h"
#include "foundation/sound/SoundPlayer.h"
#include "foundation/ui/AlertPopup.h"
#include "foundation/ui/CanvasUtils.h"
#include "foundation/ui/ScreenTransition.h"

namespace tw = engine::tween;

namespace {

// Holds the number of colours stored. Without it storedShuffleFits refuses the stored order, so
// deleting this one key is enough to discard all of it.
constexpr const char* kNumColorsKey = "num_available_colors";

/// The stored colour order is a shuffle of `colours` (the start popup stores
/// one per attempt; a level entered any other way may find another level's).
bool storedShuffleFits(const std::vector<ColorBubbleType>& colours) {
  // Compares the two as sorted lists, so order doesn't matter but content does: stored 3, 0, 2
  // fits colours 0, 2, 3, while 3, 0, 1 doesn't. A missing entry reads as -1 and so can't match a
  // real colour.
  auto& store = engine::prefs();
  if (!store.hasKey(kNumColorsKey) || store.getInt(kNumColorsKey) != static_cast<int>(colours.size())) return false;
  std::vector<int> stored, wanted;
  for (std::size_t i = 0; i < colours.size(); ++i) {
    stored.push_back(store.getInt("available_colors_" + std::to_string(i), -1));
    wanted.push_back(static_cast<int>(colours[i]));
  }
  std::sort(stored.begin(), stored.end());
  std::sort(wanted.begin(), wanted.end());
  return stored == wanted;
}

}  // namespace

GameScreen::GameScreen() = default;
GameScreen::~GameScreen() = default;

engine::Signal<int>& GameScreen::LevelStartedEvent() {
  // One signal shared by all screens, living until the program ends; a subscriber isn't tied to
  // the screen that happens to be open.
  static engine::Signal<int> event;
  return event;
}

// ---- building ------------------------------------------------------------------------------

void GameScreen::onScreenStart() {
  // The tile size is the red bubble's drawn size.
  tileWidth = tileHeight = BubbleArt::kWorldSize;
  // Borrows one red bubble to measure it and puts it back at once. The default size stays unless
  // both measured sides are above zero, because a zero tile would collapse the whole layout.
  if (ObjectPool* red = BubblePool ? BubblePool->GetColorBubblePool(ColorBubbleType::Red) : nullptr)
    if (engine::GameObject* b = red->GetObject()) {
      if (auto* sr = b->getComponentInChildren<engine::SpriteRenderer>()) {
        const engine::Vec2 size = sr->worldBounds().size();
        if (size.x > 0 && size.y > 0) {
          tileWidth = size.x;
          tileHeight = size.y;
        }
      }
      red->ReturnObject(b);
    }
  // The pools are filled before InitializeLevel, which takes a bubble for each occupied cell.
  if (BubblePool) BubblePool->InitializeAll();
  if (FxPool) FxPool->InitializeAll();
  if (ScoreTextPool) ScoreTextPool->Initialize();

  // On failure the missing-level alert is already on its way, so no start event, tutorial, booster
  // bar or scroll may follow.
  if (!InitializeLevel()) return;
  LevelStartedEvent().emit(levelNumber_);
  engine::log::info("Game screen started");
  runtime().use<TutorialHooks>().InitializeInGame(levelNumber_);
  if (inGameBoostersWidget && GameConfig) inGameBoostersWidget->Initialize(*GameConfig, *levelInfo_, *this);
  // Only possible now: InitializeLevel has given the scroll its board and top line.
  if (GameScroll) {
    GameScroll->prepareLevelStartScroll();
    GameScroll->playLevelStartScroll();
  }
  engine::log::info("Starting Level = {}", levelInfo_->Number);
  engine::log::info("Previous number of stars on the level = {}", previousStarCount);
}

std::shared_ptr<const LevelInfo> GameScreen::LoadLevel(int number) {
  std::shared_ptr<const ::LevelInfo> info;
#ifndef NDEBUG
  // In debug builds a GameScreenTools object with TestLevel set supplies its own level, whatever
  // number was asked for.
  if (auto* tools = runtime().findFirst<GameScreenTools>(); tools && tools->TestLevel && tools->LevelInfo)
    info = tools->LevelInfo;
#endif
  if (!info) info = runtime().use<LevelSource>().getLevelInfo(number);
  return info;
}

// Builds everything that belongs to one attempt, for the first start and for each restart. Both
// checks come before the current level and board are replaced, so a false return leaves those two
// as they were.
bool GameScreen::InitializeLevel() {
  const int stored = PPLevelData::getLastPlayedLevel();
  // 0 means that no level has been stored, and the number the screen already has is kept.
  if (stored != 0) levelNumber_ = stored;
  std::shared_ptr<const ::LevelInfo> info = LoadLevel(levelNumber_);
  if (!info) {
    showMissingLevel("no definition of level " + std::to_string(levelNumber_));
    return false;
  }
  if (const std::string why = playable_level::problem(*info); !why.empty()) {
    showMissingLevel("level " + std::to_string(levelNumber_) + " is unfit to play: " + why);
    return false;
  }
  engine::log::info("#levelinfo Level {}", info->Number);
  levelInfo_ = std::move(info);
  // An order left over from another level would bring wrong colours to this board, so it is
  // dropped before the factory reads the level.
  if (!storedShuffleFits(levelInfo_->AvailableColors)) {
    engine::log::info("The stored colour order is not this level's; a fresh one is drawn");
    engine::prefs().deleteKey(kNumColorsKey);
  }
  // The level objects keep pointing at the old board until they are given the new one below.
  std::unique_ptr<Level> old = std::move(level_);
  // The previous board lives on in the local pointer until this method returns, by which time the
  // shooter, queue, logic and scroll have received the new one.
  level_ = std::make_unique<Level>(levelInfo_->Rows, levelInfo_->Columns);

  // The factory has to know the level before CreateLevel asks it for bubbles; PostTurnSetup comes
  // after the board is filled because it works on the finished tiles.
  if (BubbleFactory) BubbleFactory->PreLevelInitialize(*levelInfo_);
  CreateLevel();
  if (levelInfo_->levelType() == LevelObjectiveType::BirdEscape) setupForBirdLevel();
  if (BubbleFactory) BubbleFactory->PostTurnSetup(*level_);

  // totalWidth and totalHeight come from CreateLevel, so this can't move above it.
  const ScreenLayoutInfo layout{tileWidth, tileHeight, totalWidth, totalHeight};
  if (Shooter) Shooter->Initialize(tileHeight, layout, *level_, levelInfo_->levelType());
  if (GameUi && GameUi->ScoreWidget)
    GameUi->ScoreWidget->Fill(levelInfo_->Star1Score, levelInfo_->Star2Score, levelInfo_->Star3Score);
  if (GameLogic) {
    // The queue takes the logic by reference, so both must exist; without a logic neither the
    // queue nor the scroll is set up.
    if (PlayerBubbles) PlayerBubbles->Initialize(*levelInfo_, *level_, *GameLogic);
    GameLogic->SetGameInfo(*level_, *levelInfo_, tileWidth, tileHeight, totalWidth, totalHeight, &tilePositions,
                           topLine.get());
    if (GameScroll) GameScroll->SetGameInfo(*level_, tileHeight, &tilePositions, topLine.get(), *GameLogic);
  }
  // CreateLevel makes a new line for each attempt, so the board has to be given the current one.
  level_->topLine = topLine.get();
  // Read at every attempt: a replay's win counts only the stars it adds.
  previousStarCount = PPLevelData::getLevelStars(levelNumber_);
  return true;
}

// Lays out and fills the board in level_, which must be new and empty. Positions are computed
// first, then bubbles are placed, then the top line, and last the scene around them.
void GameScreen::CreateLevel() {
  engine::Camera* cam = mainCamera ? mainCamera.get() : engine::Camera::main();
  // Without a camera the design size of 1080 x 1920 at height 0 is used, so the layout still has
  // sensible numbers.
  const engine::Vec2 screen = cam ? cam->screenSize() : engine::Vec2{1080, 1920};
  const float cameraY = cam ? cam->transform().position().y : 0.f;
  BoardLayout layout =
      BoardLayout::compute(tileWidth, tileHeight, levelInfo_->Rows, levelInfo_->Columns, screen.x, screen.y, cameraY);
  totalWidth = layout.sizes.TotalWidth;
  totalHeight = layout.sizes.TotalHeight;
  // Set before layoutScene, which sizes the background and converts canvas points to world points
  // with this camera.
  if (cam) cam->orthographicSize = layout.orthographicSize;
  tilePositions = layout.tilePositions;

  for (int r = 0; r < levelInfo_->Rows; ++r) {
    const auto& row = tilePositions[static_cast<std::size_t>(r)];
    // The row's own list of positions sets the number of cells, so rows may differ in length.
    for (int c = 0; c < static_cast<int>(row.size()); ++c) {
      engine::GameObject* obj = BubbleFactory ? BubbleFactory->CreateBubble(levelInfo_->tileAt(r, c)) : nullptr;
      Bubble* b = obj ? obj->getComponent<Bubble>() : nullptr;
      // An empty cell, or an object that isn't a Bubble, leaves the tile unset; the position still
      // exists in tilePositions.
      if (!b) continue;
      const engine::Vec2 p = row[static_cast<std::size_t>(c)];
      obj->transform().setPosition({p.x, p.y, 0});
      // The board's entry and the bubble's own Row and Column must agree, since MoveNeighbours
      // looks up cells by one and compares columns by the other.
      level_->SetTile(r, c, b);
      b->Row = r;
      b->Column = c;
      // Webs and wings are separate objects laid over the bubble, so they are added once it has
      // its place. OnGameRestarted collects them separately for the same reason.
      if (b->hasSpiderWeb) BubbleFactory->AddSpiderWeb(*b);
      if (b->isFlyingBubble) {
        BubbleFactory->AddFlyingWings(*b);
        level_->containsFlyingBubbles = true;
      }
    }
  }
  // Row 0's height sets the line, whatever its cells hold.

  engine::log::info("Instantiating top line");
  // The line is made anew for each attempt because a bird level turns it into a branch and hangs
  // the parents on it; a reused line would carry that into the next attempt.
  if (engine::GameObject* old = topLine.get()) runtime().destroy(*old);
  topLine = nullptr;
  if (topLineTemplate) {
    engine::GameObject& line = runtime().instantiate(topLineTemplate);
    const engine::Vec3 p = line.transform().position();
    // Only the height comes from the layout; x and z stay as the template made them.
    line.transform().setPosition({p.x, layout.topLineY(), p.z});
    topLine = &line;
  }
  layoutScene(layout);
}

void GameScreen::layoutScene(const BoardLayout& layout) {
  // The walls stand just outside the board's width, the full height of the screen.
  const float half = layout.sizes.TotalWidth / 2 + 0.05f;
  // A wall is one unit wide and centred, so half a unit is added. With a board 8 wide, half is
  // 4.05, the centres lie at -4.55 and 4.55, and the inner faces stand 0.05 outside the board's
  // edges at 4.
  if (leftWall) leftWall->transform().setPosition({-(half + 0.5f), 0, 0});
  if (rightWall) rightWall->transform().setPosition({half + 0.5f, 0, 0});
  if (engine::GameObject* line = topLine.get())
    if (auto* sr = line->getComponent<engine::SpriteRenderer>())
      sr->size = {layout.sizes.TotalWidth + tileWidth * 0.4f, sr->localSize().y};
  engine::Camera* cam = mainCamera ? mainCamera.get() : engine::Camera::main();
  if (engine::SpriteRenderer* bg = background.get(); bg && cam) {
    // Fills the view exactly: at size 6.8 the view is 13.6 high, and on a 1080 x 1920 screen 13.6
    // x 1080 / 1920 = 7.65 wide. A screen height of 0 gives a square instead of a division by
    // zero.
    const engine::Vec2 screen = cam->screenSize();
    const float h = 2 * cam->orthographicSize;
    bg->size = {screen.y > 0 ? h * screen.x / screen.y : h, h};
  }
  // The launcher and the chef stand on their places at the bottom of the view.
  if (Shooter) Shooter->transform().setPosition(Shooter->launchPoint());
  if (chef && chefPivot) chef->transform().setPosition(engine::Vec3{CanvasUtils::CanvasToWorldPoint(*chefPivot), 0});
}

void GameScreen::setupForBirdLevel() {
  // The parents need the line to stand on, so this runs after CreateLevel; without a line nothing
  // is set up.
  engine::GameObject* line = topLine.get();
  if (!line) return;
  const float y = line->transform().position().y + 1;
  const auto place = [&](const engine::Template& t, engine::Vec2 local, bool mother) -> engine::GameObject* {
    // A missing template gives null, which ends up in the scroll and in linkBirdParents as a
    // parent that isn't there.
    if (!t) return nullptr;
    engine::GameObject& obj = runtime().instantiate(t);
    obj.transform().setPosition({0, y, 0});
    // As children of the line the parents move with it, and their places are offsets from it: the
    // mother to the left at -1.5, the father to the right at 1.5.
    obj.setParent(line);
    obj.transform().localPosition = {local.x, local.y, 0};
    if (auto* family = obj.getComponent<BirdFamily>()) family->isMotherBird = mother;
    return &obj;
  };
  GOBirdMother = place(birdMotherTemplate, {-1.5f, 1.35f}, true);
  GOBirdFather = place(birdFatherTemplate, {1.5f, 1.5f}, false);
  if (GameScroll) {
    GameScroll->birdMother = GOBirdMother ? GOBirdMother->getComponent<BirdFamily>() : nullptr;
    GameScroll->birdFather = GOBirdFather ? GOBirdFather->getComponent<BirdFamily>() : nullptr;
  }
  if (auto* bound = line->getComponent<TopBound>()) bound->setupAsBranch();
}

void GameScreen::linkBirdParents(EscapeBird& escapeBird) {
  // Hands a new bird the two parents of this attempt. Another kind of EscapeBird is left as it is.
  if (auto* b = dynamic_cast<Bird*>(&escapeBird)) {
    b->birdMother = GOBirdMother ? GOBirdMother->getComponent<BirdFamily>() : nullptr;
    b->birdFather = GOBirdFather ? GOBirdFather->getComponent<BirdFamily>() : nullptr;
  }
}

// The way out when no level can be played. levelMissing_ keeps the objective popup from opening
// and the pause from working, and GameStarted is cleared so that no shot can start; closing the
// alert leads to the map.
void GameScreen::showMissingLevel(const std::string& why) {
  engine::log::error("Game screen: {}; back to the map", why);
  levelMissing_ = true;
  if (GameLogic) GameLogic->GameStarted = false;
  engine::Ref<GameScreen> self(this);
  const auto leave = [self] {
    if (GameScreen* me = self.get()) {
      auto* transition = me->getComponent<ScreenTransition>();
      // A screen without a transition gets one here, so the player can't be stuck on an empty
      // board.
      if (!transition) transition = &me->gameObject().addComponent<ScreenTransition>();
      transition->Scene = kMapScene;
      transition->PerformTransition();
    }
  };
  OpenPopup<AlertPopup>(kAlertPopup, [leave](AlertPopup& alert) {
    alert.SetText(kMissingLevelText);
    alert.OnClose.connect(leave);
  });
}

// ---- the opening -----------------------------------------------------------------------------

void GameScreen::openObjectivePopup() {
  // A chain of popups in which closing one opens the next: objectives, then the first attempt
  // popup if it applies, then levelStartPopupsCompleted. Each branch must reach that last call, or
  // the level never starts. The callbacks run later and therefore test the screen again.
  if (levelMissing_) return;
  engine::Ref<GameScreen> self(this);
  OpenPopup<LevelObjectivePopup>(kObjectivePopup, [self](LevelObjectivePopup& popup) {
    GameScreen* me = self.get();
    if (!me) return;
    popup.SetGoals(*me->levelInfo_);
    popup.OnClose.connect([self] {
      GameScreen* s = self.get();
      if (!s) return;
      // When this answers true, the attempt is recorded at once, before the popup is closed, and
      // isFirstAttempt is set in the game state. winSequence reads that flag to grant the golden
      // pin.
      if (PPLevelData::getLevelAttemptStatus(s->levelNumber_)) {
        PPLevelData::setLevelAttemptStatus(s->levelNumber_);
        if (s->GameLogic && s->GameLogic->gameState) s->GameLogic->gameState->isFirstAttempt = true;
        s->OpenPopup<FirstAttemptPopup>(
            kFirstAttemptPopup,
            [self](FirstAttemptPopup& first) {
              if (GameScreen* m = self.get()) first.setupGoldenPin(*m->levelInfo_);
              first.OnClose.connect([self] {
                if (GameScreen* m = self.get()) m->levelStartPopupsCompleted();
              });
            },
            false);
      } else {
        s->levelStartPopupsCompleted();
      }
    });
  });
}

void GameScreen::fadeIn(engine::GameObject* obj) {
  if (!obj) return;
  // Activated first, so the fade of one second plays on a visible object. Without a CanvasGroup
  // the object simply appears.
  obj->setActive(true);
  if (auto* group = obj->getComponent<engine::ui::CanvasGroup>()) tw::fade(*group, 1, 1);
}

void GameScreen::levelStartPopupsCompleted() {
  fadeIn(GOHUDCanvas.get());
  // The queue is filled before any tutorial starts, so the tutorial already has bubbles to show.
  if (PlayerBubbles) PlayerBubbles->SpawnInitialBubbles();
  // A fill rate of 0 means that the level has no charged shot, so its orb stays hidden.
  if (levelInfo_ && levelInfo_->chargedShotMatchFillRate != 0) fadeIn(GOChargedShot.get());
  TutorialHooks& tutorials = runtime().use<TutorialHooks>();
  // With a tutorial the start of play is put off: it comes when completeTutorial is called, and
  // shots stay refused until then because GameStarted isn't set.
  if (tutorials.shouldShowTutorial()) {
    tutorials.showTutorial(*this);
    return;
  }
  beginPlay();
}

void GameScreen::completeTutorial() { beginPlay(); }

void GameScreen::beginPlay() {
  if (GameLogic) GameLogic->StartGame();
  // Timer levels keep their scroll disabled through the opening popups and the tutorial, so the
  // board doesn't descend before the player can act.
  if (GameScroll && GameScroll->isTimerLevel()) GameScroll->isScrollDisabled = false;
}

bool GameScreen::shouldShowTutorial() const { return runtime().use<TutorialHooks>().shouldShowTutorial(); }

// ---- input -------------------------------------------------------------------------------------

bool GameScreen::CanPlayerShoot() const {
  // Collects the state afresh at each call. Missing parts count against shooting: without a queue
  // there are 0 bubbles left, and without a logic the game hasn't started.
  return level_flow_rules::canPlayerShoot({.bubblesLeft = PlayerBubbles ? PlayerBubbles->NumBubblesLeft() : 0,
                                           .inputLocked = inputLocked_,
                                           .gameStarted = GameLogic && GameLogic->GameStarted,
                                           .popupOpen = !CurrentPopups().empty(),
                                           .turnActive = GameLogic && GameLogic->currentTurnActive,
                                           .boardMoving = GameScroll && GameScroll->boardMoving()});
}

void GameScreen::UnlockInput() {
  // A refused unlock isn't remembered: if a booster chain is running, input stays locked until
  // someone calls this again after the chain.
  if (!GameLogic || level_flow_rules::mayUnlock(GameLogic->IsChainingBoosters, GameLogic->IsChainingVoids))
    inputLocked_ = false;
}

// ---- impact shake --------------------------------------------------------------------------------

engine::tween::Sequence GameScreen::shake(Bubble& bubble, engine::Vec3 direction, float strength) {
  // Moves the picture and not the bubble, so the bubble's grid position stays true during the
  // shake. The way out and the way back are equal and opposite, which leaves the picture where it
  // was.
  const engine::Vec3 d = direction * strength;
  const auto nudge = [&](engine::GameObject& part) {
    tw::Sequence s = tw::sequence(part);
    s.append(tw::localMoveBy(part.transform(), d, kShakeOutSeconds).setEase(tw::Ease::Linear));
    s.append(tw::localMoveBy(part.transform(), d * -1.f, kShakeSeconds - kShakeOutSeconds).setEase(tw::Ease::Linear));
    return s;
  };
  engine::GameObject& obj = bubble.gameObject();
  // Child 0 is the picture. A bubble without children gets a pause of the same length, so the
  // returned sequence lasts equally long either way.
  tw::Sequence sprite = obj.childCount() > 0 ? nudge(*obj.child(0)) : tw::sequence(obj).appendInterval(kShakeSeconds);
  // An active cover on a colour bubble must shake with the picture below it; both nudges are
  // already running, and since they take the same time it doesn't matter which is returned.
  if (dynamic_cast<ColorBubble*>(&bubble) && obj.childCount() > 1 && obj.child(1)->activeSelf())
    if (obj.child(1)->getComponent<BubbleCover>()) return nudge(*obj.child(1));
  return sprite;
}

void GameScreen::ShakeBubble(Bubble& bubble, engine::Vec3 direction, float strength, std::function<void()> done) {
  shake(bubble, direction, strength);
  // Timed by the screen: the shaken picture may go back to its pool (and its
  // tweens with it) before the shake ends, and the turn must go on.
  if (done) invoke(kShakeSeconds, std::move(done));
}

// Pushes the neighbours in one row away from the shot, so a caller handles several rows by calling
// it for each. Rows outside the board are ignored, which lets the caller pass the row above the
// first or below the last.
void GameScreen::MoveNeighbours(Bubble& shot, int row, float strength) {
  if (!level_) return;
  if (row < 0 || row >= level_->Rows) return;
  const auto& cells = level_->Tiles[static_cast<std::size_t>(row)];
  for (int c = 0; c < static_cast<int>(cells.size()); ++c) {
    Bubble* b = cells[static_cast<std::size_t>(c)];
    if (!b || b == &shot || !level_flow_rules::shakesNeighbour(row, level_->Rows, shot.Column, c)) continue;
    engine::Vec3 dir = b->transform().position() - shot.transform().position();
    const float len = std::sqrt(dir.x * dir.x + dir.y * dir.y + dir.z * dir.z);
    // A bubble on the very same point has no direction to be pushed in, and dividing by its
    // distance would be a division by zero.
    if (len <= 0) continue;
    shake(*b, dir * (1.f / len), strength);
  }
}

// ---- the ends of a level --------------------------------------------------------------------------

float GameScreen::chefClipSeconds(const std::string& clip) const {
  const Chef* c = chef.get();
  const engine::SkeletonAnimation* skel = c ? c->animator.get() : nullptr;
  // A missing chef, skeleton or clip counts as 0 seconds, so the end routines still go on without
  // the animation.
  return skel && skel->hasClip(clip) ? skel->clipDuration(clip) : 0.f;
}

void GameScreen::OpenWinPopupAsync(float bubbleDestructionSeconds) {
  // ending_ covers the time between the end of play and its popup. A second win, continue or lose
  // request in that time is dropped; the popup's callback clears the flag, and so does a restart.
  if (ending_) return;
  ending_ = true;
  startRoutine(winSequence(bubbleDestructionSeconds));
}

engine::Routine GameScreen::winSequence(float bubbleDestructionSeconds) {
  // Reads the flag set in openObjectivePopup, so the pin is granted only for a win in the first
  // attempt.
  if (GameLogic && GameLogic->gameState && GameLogic->gameState->isFirstAttempt)
    PPLevelData::setGoldenPinStatusForLevel(levelNumber_);
  float wait = bubbleDestructionSeconds;
  if (Chef* c = chef.get()) {
    c->PlayGameOverReactionAnimation(true);
    // Waits for the longer of the two: with 2.5 seconds for the chef's clip and pause and 3 for
    // the falling bubbles, the popup comes after 3.
    wait = std::max(chefClipSeconds(c->win) + kAfterChefSeconds, bubbleDestructionSeconds);
  }
  co_await engine::WaitSeconds{wait};
  // The win bonus adds to the score: the popup reads it once the bonus is over.
  while (PlayerBubbles && PlayerBubbles->IsPlayingEndGameSequence()) co_await engine::NextFrame{};
  engine::Ref<GameScreen> self(this);
  OpenPopup<WinPopup>(kWinPopup, [self](WinPopup& popup) {
    if (GameScreen* me = self.get()) me->onWinPopupShown(popup);
  });
}

// Fills the win popup and stores the result. The order matters, because the popup compares this
// win with what was stored before it.
void GameScreen::onWinPopupShown(WinPopup& popup) {
  ending_ = false;
  PPLevelData::setTemporaryPreviousLevelStar(previousStarCount);
  // Must precede SetStars, which copies the value for the piggy bank step. It was read when the
  // level was built, so saving the new stars below doesn't change it.
  popup.previousStarCount = previousStarCount;
  if (FxPool) FxPool::spawnAt(FxPool->WinFX.get(), {0, 0, 0});
  const GameState* state = GameLogic ? GameLogic->gameState.get() : nullptr;
  const int score = state ? state->Score : 0;
  const int number = levelInfo_->Number;
  const int shown = level_stars::shown(*levelInfo_, score);
  // Kept apart from the number shown: the popup shows the stars of this score, while what is
  // stored also depends on the stars already held. Nothing is written when the result is 0.
  const int save = level_stars::toSave(*levelInfo_, score, PPLevelData::getLevelStars(number));
  PlayerPrefsManager* prefs = PlayerPrefsManager::Instance();
  if (save > 0 && prefs) prefs->saveLevelStars(number, save);
  popup.SetStars(shown);
  // Has to run before the score is saved, since the popup reads the stored score to recognise a
  // new high score.
  if (state) popup.setLevelData(*state, *levelInfo_);
  const int storedScore = engine::prefs().getInt(std::string(PPLevelData::levelScorePrefix) + std::to_string(number));
  if (level_flow_rules::savesScore(storedScore, score) && prefs) prefs->saveLevelScore(number, score);
}

void GameScreen::OpenLevelCompletedAnimation() {
  // With a bird object in play this sound is left out.
  if (!GameLogic || !GameLogic->GOBird) SoundPlayer::PlaySoundFx("LevelComplete");
}

void GameScreen::ContinuePopupAsync() {
  // The same guard as for a win; the flag falls once the offer is on screen, so that giving up can
  // start the lose sequence.
  if (ending_) return;
  ending_ = true;
  startRoutine(continueSequence());
}

engine::Routine GameScreen::continueSequence() {
  // Unlike the win, the pause and the clip are added up and no bubble time is taken into account.
  float wait = kAfterChefSeconds;
  if (Chef* c = chef.get()) {
    c->PlayGameOverReactionAnimation(false);
    wait += chefClipSeconds(c->lose);
  }
  SoundPlayer::PlaySoundFx("Lose");
  co_await engine::WaitSeconds{wait};
  engine::Ref<GameScreen> self(this);
  OpenPopup<ContinuePopup>(kContinuePopup, [self](ContinuePopup& popup) {
    GameScreen* me = self.get();
    if (!me) return;
    me->ending_ = false;
    popup.GameConfig = me->GameConfig;
    // SetInfo uses the configuration, so GameConfig has to be assigned on the line before.
    popup.SetInfo(*me);
    // Shows the coins above the offer. OnGameContinued hides them again when play goes on.
    me->OpenTopCanvas();
  });
}

void GameScreen::OpenLosePopupAsync() {
  if (ending_) return;
  ending_ = true;
  startRoutine(loseSequence());
}

engine::Routine GameScreen::loseSequence() {
  float wait = kAfterChefSeconds;
  // The losing reaction was started by continueSequence and isn't started again here; only its
  // length is waited for.
  if (const Chef* c = chef.get()) wait += chefClipSeconds(c->lose);
  co_await engine::WaitSeconds{wait};
  // The life goes before the retry popup opens, so that popup already sees the reduced number.
  runtime().use<LifeBank>().RemoveLife();
  engine::Ref<GameScreen> self(this);
  OpenPopup<StartGamePopup>(kStartGamePopup, [self](StartGamePopup& popup) {
    GameScreen* me = self.get();
    if (!me) return;
    me->ending_ = false;
    popup.LoadLevelData(me->levelInfo_->Number);
    popup.setupForRetry();
  });
}

void GameScreen::OnGameContinued() {
  if (Chef* c = chef.get()) c->PlayIdleAnimation();
  CloseTopCanvas();
  // May be refused while boosters or voids are chaining, as in any other call of UnlockInput.
  UnlockInput();
}

// ---- pause ---------------------------------------------------------------------------------------

void GameScreen::OnPauseButtonPressed() {
  // Without a logic, or with a missing level, the level counts as ended and can't be paused.
  const bool ended = !GameLogic || GameLogic->gameHasEnded || levelMissing_;
  const bool bonus = PlayerBubbles && PlayerBubbles->IsPlayingEndGameSequence();
  if (!level_flow_rules::mayPause(ended, bonus)) return;
  // An aim in progress is dropped first, or it could carry on under the pause popup.
  if (Shooter) Shooter->Interupt();
  if (GameScroll) {
    GameScroll->isScrollDisabled = true;
    // Held until resumed: a scroll ending meanwhile does not start the descent again.
    GameScroll->setPaused(true);
  }
  // Stays locked until onGameResumed, beyond the check for open popups in CanPlayerShoot.
  inputLocked_ = true;
  OpenPopup<Popup>(kPausePopup);
}

void GameScreen::onGameResumed() {
  if (GameScroll) {
    // Both holds set by OnPauseButtonPressed are lifted here; leaving either in place would keep
    // the board still.
    GameScroll->setPaused(false);
    GameScroll->isScrollDisabled = false;
  }
  UnlockInput();
}

void GameScreen::PenalizePlayer() { runtime().use<LifeBank>().RemoveLife(); }

// ---- boosters and the top canvas -------------------------------------------------------------------

booster_rules::PlayState GameScreen::boosterPlayState() const {
  // Gathers what the booster rules need to accept or refuse a press. A missing queue or logic
  // leaves its fields at their defaults.
  booster_rules::PlayState s;
  if (const ::PlayerBubbles* q = PlayerBubbles.get()) {
    s.chargeShotEquipping = q->equipingChargeShotAnimRunning;
    s.winBonusRunning = q->IsPlayingEndGameSequence();
    s.swapping = q->swappingBubbles;
    s.boosterActive = q->IsIGBActive;
  }
  if (const ::GameLogic* g = GameLogic.get()) {
    s.turnActive = g->currentTurnActive;
    // Before play a booster's tutorial still takes its button's press.
    s.gameEnded = g->gameHasEnded || (!g->GameStarted && !shouldShowTutorial());
  }
  return s;
}

void GameScreen::InterruptAim() {
  if (Shooter) Shooter->Interupt();
}

void GameScreen::ApplyBooster(IGBBubbleType type) {
  if (PlayerBubbles) PlayerBubbles->CreateInGameBoosterBubble(type);
}

void GameScreen::OpenTopCanvas() {
  if (TopCanvas) TopCanvas->setActive(true);
}

void GameScreen::CloseTopCanvas() {
  if (TopCanvas) TopCanvas->setActive(false);
}

void GameScreen::OpenCoinsPopup() { OpenPopup<Popup>(kStorePopupPath); }

void GameScreen::OpenAdCoinsPopup() { OpenPopup<Popup>(kGetAdCoinsPopupPath); }

// ---- restart ----------------------------------------------------------------------------------------

void GameScreen::RestartLevel() {
  // Emptying comes first, so that the bubbles are back in their pools when InitializeLevel takes
  // them out again for the new board.
  OnGameRestarted();
  // If the level can't be loaded again the scroll isn't reset, since it would have no new board to
  // play on.
  if (!InitializeLevel()) return;
  // The start scroll is replayed on the fresh board.
  if (GameScroll) GameScroll->Reset();
}

void GameScreen::OnGameRestarted() {
  engine::Runtime& rt = runtime();
  // Overlays first (they ride on bubbles), then every bubble still out of its pool.
  for (auto* c : rt.findAll<BubbleCover>()) returnToPool(&c->gameObject());
  // Wings and webs are looked up in the whole runtime because the board's tiles hold bubbles only.
  for (auto* w : rt.findAll<BlockerFlyingBubble>()) returnToPool(&w->gameObject());
  for (auto* w : rt.findAll<BlockerSpiderWeb>()) returnToPool(&w->gameObject());
  if (level_)
    for (auto& row : level_->Tiles)
      for (Bubble*& b : row) {
        // The cell is cleared together with the return, so the old board can't lead anyone to a
        // bubble that is already back in its pool.
        if (b) returnToPool(&b->gameObject());
        b = nullptr;
      }
  for (ObjectPool* p : rt.findAll<ObjectPool>()) {
    engine::GameObject* owner = &p->gameObject();
    // Climbs from each pool to its ancestors and resets those that belong to BubblePool or FxPool;
    // the break keeps one pool from being reset twice. Pools elsewhere in the scene are left
    // alone, which is why the score texts are reset separately below.
    for (engine::GameObject* up = owner; up; up = up->parent())
      if ((BubblePool && up == &BubblePool->gameObject()) || (FxPool && up == &FxPool->gameObject())) {
        p->Reset();
        break;
      }
  }
  if (ScoreTextPool) ScoreTextPool->Reset();
  engine::log::info("game restarted");
  inputLocked_ = false;
  // Lets the new attempt reach its own end even if the old one was stopped during an end routine.
  ending_ = false;
  if (GameLogic) {
    GameLogic->Reset();
    // The bird isn't pooled, so it is destroyed, and the reference is cleared for
    // OpenLevelCompletedAnimation, which tests it.
    if (engine::GameObject* bird = GameLogic->GOBird.get()) rt.destroy(*bird);
    GameLogic->GOBird = nullptr;
  }
  // The bird parents stand on the old top line, which goes with the old board.
  for (engine::Ref<engine::GameObject>* parent : {&GOBirdMother, &GOBirdFather}) {
    if (engine::GameObject* o = parent->get()) rt.destroy(*o);
    *parent = nullptr;
  }
  if (GameScroll) {
    // Cleared because the parents were just destroyed. setupForBirdLevel sets them again, but only
    // on a bird level.
    GameScroll->birdMother = nullptr;
    GameScroll->birdFather = nullptr;
  }
  if (Chef* c = chef.get()) c->PlayIdleAnimation();
  tilePositions.clear();
  // Comes after the bubbles have gone back, and before InitializeLevel prepares the factory for
  // the new attempt.
  if (BubbleFactory) BubbleFactory->Reset();
}
