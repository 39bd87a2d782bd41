#pragma once
// GameScreen: the screen of the scene "GameScreen". It builds the level's
// board from its definition and lays it out for the screen, runs the opening
// (start scroll, objective popup, first-attempt popup, tutorial or play),
// owns the game-wide input lock, shakes bubbles on impact, and runs the ends
// of a level: the win with the saving of stars and score, the continue offer,
// the loss with its life, pause and resume, and the restart of an attempt.
//
//   building ─▶ start scroll ─▶ objective (3 s) ─▶ first attempt (2 s, first
//   attempt only) ─▶ tutorial (when due) ─▶ playing ─▶ win
//                                                   └▶ continue ─▶ playing
//                                                               └▶ lose
//   a restart goes back to the start scroll with a freshly built board
//
// The definition comes from the runtime's LevelSource (or, in development
// builds, from a GameScreenTools in the scene). One that is missing or unfit
// to build is not played: the screen says so in an alert and goes back to
// the level picker.
//
// The stars stored when an attempt begins (previousStarCount) are read again
// at every restart, so a replayed win credits only the stars it adds.
//
// Scene references are set by the scene builder (GameScene.h) before the
// screen's first frame. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "board/logic/PlayScreen.h"
#include "board/screen/BoardLayout.h"
#include "board/screen/LevelPopupHost.h"
#include "board/shooting/ShootingScreen.h"
#include "engine/core/Signal.h"
#include "engine/tween/Sequence.h"

class BubbleFactory;
class BubblePool;
class Chef;
class FxPool;
class GameLogic;
class GameScroll;
class GameUi;
class InGameBoostersWidget;
class Level;
class ObjectPool;
class PlayerBubbles;
class Shooter;
class WinPopup;
struct GameConfiguration;
struct LevelInfo;
namespace engine {
class Camera;
class SpriteRenderer;
namespace ui {
class RectTransform;
}
}  // namespace engine

/// A scene aid: plays `LevelInfo` instead of the chapter's level. Read only in development builds.
class GameScreenTools : public engine::Component {
 public:
  bool TestLevel = false;
  std::shared_ptr<const ::LevelInfo> LevelInfo;
};

class GameScreen : public BaseScreen, public PlayScreen, public ShootingScreen, public LevelPopupHost {
 public:
  static constexpr const char* kSceneName = "GameScreen";
  static constexpr const char* kMapScene = "LevelScreen";
  static constexpr const char* kObjectivePopup = "Popups/LevelObjectivePopup";
  static constexpr const char* kFirstAttemptPopup = "Popups/FirstAttemptPopup";
  static constexpr const char* kWinPopup = "Popups/WinPopup";
  static constexpr const char* kContinuePopup = "Popups/ContinuePopup";
  static constexpr const char* kStartGamePopup = "Popups/StartGamePopup";
  static constexpr const char* kPausePopup = "Popups/PausePopup";
  static constexpr const char* kAlertPopup = "Popups/AlertPopup";
  static constexpr const char* kMissingLevelText = "This level could not be loaded.";
  /// An impact shake: out in kShakeOutSeconds, back by kShakeSeconds.
  static constexpr float kShakeOutSeconds = 0.15f, kShakeSeconds = 0.35f;
  /// Seconds the chef's animations get beyond their length before a popup opens.
  static constexpr float kAfterChefSeconds = 0.5f;

  GameScreen();
  ~GameScreen() override;

  /// Raised once a level is built, with its number.
  static engine::Signal<int>& LevelStartedEvent();

  // ---- scene references ------------------------------------------------------
  const GameConfiguration* GameConfig = nullptr;
  engine::Ref<::GameLogic> GameLogic;
  engine::Ref<::GameScroll> GameScroll;
  engine::Ref<::Shooter> Shooter;
  engine::Ref<::BubbleFactory> BubbleFactory;
  engine::Ref<::BubblePool> BubblePool;
  engine::Ref<::FxPool> FxPool;
  engine::Ref<ObjectPool> ScoreTextPool;
  engine::Ref<::GameUi> GameUi;
  engine::Ref<::PlayerBubbles> PlayerBubbles;
  engine::Ref<InGameBoostersWidget> inGameBoostersWidget;
  engine::Ref<::Chef> chef;
  engine::Ref<engine::Camera> mainCamera;
  /// Where the chef stands (a rectangle of a camera canvas).
  engine::Ref<engine::ui::RectTransform> chefPivot;
  /// The backdrop behind the board, sized to the view.
  engine::Ref<engine::SpriteRenderer> background;
  /// The side walls (placed beside the board at layout).
  engine::Ref<engine::GameObject> leftWall, rightWall;
  /// The top line (carries a TopBound) and the bird parents.
  engine::Template topLineTemplate, birdMotherTemplate, birdFatherTemplate;
  engine::Ref<engine::GameObject> topLine, GOBirdMother, GOBirdFather;
  /// Shown over the board while the continue offer or the booster shop is open.
  engine::Ref<engine::GameObject> TopCanvas;
  /// The head-up display (hidden until play) and the charge meter (levels with a charge rate).
  engine::Ref<engine::GameObject> GOHUDCanvas, GOChargedShot;

  // ---- the level -----------------------------------------------------------------
  int previousStarCount = 0;
  float tileWidth = 0, tileHeight = 0, totalWidth = 0, totalHeight = 0;
  std::vector<std::vector<engine::Vec2>> tilePositions;
  Level* level() const { return level_.get(); }
  const ::LevelInfo* levelInfo() const { return levelInfo_.get(); }
  /// The level could not be loaded; the screen is on its way back to the map.
  bool levelMissing() const { return levelMissing_; }
  bool IsInputLocked() const override { return inputLocked_; }

  // ---- the level flow ------------------------------------------------------------
  /// Builds the level to play; false (logged) when its definition is missing or unfit.
  bool InitializeLevel();
  void openObjectivePopup() override;
  void completeTutorial();
  /// The head-up display fades in, the queue fills; then the tutorial or play.
  void levelStartPopupsCompleted();

  // ---- PlayScreen and ShootingScreen ---------------------------------------------------
  bool CanPlayerShoot() const override;
  void LockInput() override { inputLocked_ = true; }
  void UnlockInput() override;
  void MoveNeighbours(Bubble& shot, int row, float strength) override;
  void ShakeBubble(Bubble& bubble, engine::Vec3 direction, float strength, std::function<void()> done) override;
  /// The shake itself: the sprite's sequence, or the cover's when there is one.
  engine::tween::Sequence shake(Bubble& bubble, engine::Vec3 direction, float strength);
  void ContinuePopupAsync() override;
  void OpenWinPopupAsync(float bubbleDestructionSeconds) override;
  void OpenLevelCompletedAnimation() override;
  void CloseLevelCompletedAnimation() override {}
  void OnGameContinued() override;
  void RestartLevel() override;
  bool hasBirdMother() const override { return static_cast<bool>(GOBirdMother); }
  void linkBirdParents(EscapeBird& bird) override;
  bool shouldShowTutorial() const override;

  // ---- LevelPopupHost -------------------------------------------------------------------
  booster_rules::PlayState boosterPlayState() const override;
  void InterruptAim() override;
  void ApplyBooster(IGBBubbleType type) override;
  BaseScreen& boosterScreen() override { return *this; }
  void OpenTopCanvas() override;
  void CloseTopCanvas() override;
  ::GameLogic& popupGameLogic() override { return *GameLogic; }
  const ::LevelInfo& popupLevelInfo() const override { return *levelInfo_; }
  int levelNumber() const override { return levelNumber_; }
  void OpenCoinsPopup() override;
  void OpenAdCoinsPopup() override;
  void OpenLosePopupAsync() override;
  void onGameResumed() override;
  void PenalizePlayer() override;

  /// The pause button.
  void OnPauseButtonPressed();
  /// Restart of an attempt, first half: the board goes back to the pools.
  void OnGameRestarted();

 protected:
  void onScreenStart() override;

 private:
  std::shared_ptr<const ::LevelInfo> LoadLevel(int number);
  void CreateLevel();
  void setupForBirdLevel();
  void layoutScene(const BoardLayout& layout);
  void beginPlay();
  void showMissingLevel(const std::string& why);
  void fadeIn(engine::GameObject* obj);
  float chefClipSeconds(const std::string& clip) const;
  engine::Routine winSequence(float bubbleDestructionSeconds);
  engine::Routine continueSequence();
  engine::Routine loseSequence();
  void onWinPopupShown(WinPopup& popup);

  int levelNumber_ = 1;
  bool inputLocked_ = false;
  bool levelMissing_ = false;
  bool ending_ = false;  // a win, continue or lose sequence is under way
  std::shared_ptr<const ::LevelInfo> levelInfo_;
  std::unique_ptr<Level> level_;
};
