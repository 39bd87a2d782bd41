#pragma once
// The head-up display drawn with the game's art: a strip across the top of
// the screen with the objective counter (left), the score and its bar with
// the three stars (centre) and the pause button (right). Canvas units of the
// 1080 x 1920 design, under the scene's canvas.
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

class GameUi;
class HUDGoals;
class ScoreWidget;
class AnimatedButton;
namespace engine::ui {
class CanvasGroup;
}

namespace hud_layout {

struct Hud {
  engine::GameObject* root = nullptr;  ///< "HUD": hidden (alpha 0, inactive) until play starts
  engine::ui::CanvasGroup* group = nullptr;
  GameUi* gameUi = nullptr;
  ScoreWidget* scoreWidget = nullptr;
  HUDGoals* goals = nullptr;
  AnimatedButton* pauseButton = nullptr;
};

/// Builds the display under `canvas`; `onPause` is the pause button's action.
/// The stars' particles are world objects (drawn over the canvas).
Hud build(engine::GameObject& canvas, std::function<void()> onPause);

/// The player's gold and ad coins across the top of `canvas`, shown over the
/// board while the continue offer or the booster shop is open; `canvas` is a
/// canvas of its own drawn above the popups. Inactive until shown.
engine::GameObject& buildCoinsStrip(engine::GameObject& canvas);

/// The pooled floating score: a world-space text with a ScoreText.
engine::Template scoreTextTemplate();

}  // namespace hud_layout
