#pragma once
// The head-up display's score side, as the shot resolution reports to it.
#include "board/logic/ScoreDisplay.h"
#include "board/screen/ScoreWidget.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameUi : public engine::Component, public ScoreDisplay {
 public:
  engine::Ref<::ScoreWidget> ScoreWidget;

  void UpdateScore(int score) override {
    if (::ScoreWidget* w = ScoreWidget.get()) w->UpdateProgressBar(score);
  }
};
