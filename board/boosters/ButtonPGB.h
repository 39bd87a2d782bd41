#pragma once
// ButtonPGB: a pre-game booster's toggle on the start popup.
//
// initialize reads the unlock flag and unlocks the booster once the player is
// past its tutorial level; a locked toggle hides. A press with a count above 0
// switches it on or off (on: the enabled sprite and scale 1.4); with none it
// opens the shop, which switches it on after a purchase. isActive is read when
// the player presses Play. isTutorialLevel answers whether this level teaches
// the booster (it is still locked and the level is its tutorial level); that
// first time it unlocks the booster and gives 2 on top of what the player
// holds. Main thread only.
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Texture.h"
#include "foundation/events/GameTypes.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
struct GameConfiguration;
class BaseScreen;

class ButtonPGB : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> imgPGBStatus;
  engine::SpritePtr refSpritePGBDisabled;
  engine::SpritePtr refSpritePGBEnabled;
  engine::Ref<engine::ui::Text> txtPGBStatus;
  const GameConfiguration* gameConfig = nullptr;
  PGBType type = PGBType::ExtraBubbles;
  int count = 0;
  engine::Ref<BaseScreen> baseScreen;
  int currentLevel = 0;
  bool isActive = false;
  bool isAvailable = false;

  void initialize(BaseScreen& screen, int levelNumber);
  bool isTutorialLevel();
  /// The toggle's action.
  void btnPGBPressed();
  void updateCount();
  void togglePGB();

 private:
  const GameConfiguration& config();
};
