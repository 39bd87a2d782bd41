#pragma once
// StartGamePopup: a level's start popup on the map and, after a lost level,
// the retry popup on the game screen (setupForRetry).
//
// LoadLevelData(n) sets up the pre-game toggles for the level, disarms the
// three pre-game boosters, shows "Level n", the stored stars and the first
// goal's objective, and stores a fresh shuffle of the level's colours for the
// attempt ("num_available_colors", "available_colors_{i}"). A level whose
// definition cannot be found says so in place of its objective and cannot be
// played (the popup can still be closed). Play needs a life (or unlimited
// lives; else the lives popup opens), arms the switched-on pre-game boosters
// (state key 1, count − 1), stores the last played level, reports the start
// and leaves for the game scene. Close: a retry popup leaves for the map, a
// start popup just closes. Main thread only.
#include <array>
#include <memory>

#include "engine/render/Texture.h"
#include "foundation/ui/Popup.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
class ButtonPGB;
class ScreenTransition;
struct GameConfiguration;
struct LevelInfo;

class StartGamePopup : public Popup {
 public:
  enum class ObjectivePopupType { Start = 0, Retry = 1 };
  static constexpr const char* kMissingLevelText = "This level could not be loaded.";

  engine::Ref<engine::ui::Text> levelText, objectiveText, buttonText;
  std::array<engine::SpritePtr, 3> enabledStarSprites{};
  std::array<engine::Ref<engine::ui::Image>, 3> starImages{};
  engine::Ref<engine::GameObject> playButton;
  /// ExtraBubbles, SuperSwap, ChargeFill.
  std::array<engine::Ref<ButtonPGB>, 3> buttonsPGB{};
  /// The toggles with their caption (hidden for a level that cannot be played).
  engine::Ref<engine::GameObject> GOBoosters;
  engine::Ref<engine::ui::Image> imageObjective;
  /// Shown in place of the objective for a level that cannot be played (null: the objective's text says it).
  engine::Ref<engine::ui::Text> missingLevelText;
  /// One per LevelObjectiveType.
  std::array<engine::SpritePtr, 4> spritesObjectives{};
  /// Its Scene is the game scene (set in the layout).
  engine::Ref<ScreenTransition> transition;
  int numLevel = 0;
  ObjectivePopupType popupType = ObjectivePopupType::Start;

  void LoadLevelData(int levelNum);
  void setupForRetry();
  void OnPlayButtonPressed();
  void onCloseButtonPressed();

  /// The definition shown (null when the lookup answered none).
  const LevelInfo* levelInfo() const { return level_.get(); }

 private:
  void showMissingLevel();

  std::shared_ptr<const LevelInfo> level_;
  bool leaving_ = false;  // Play went through: the scene is changing
};
