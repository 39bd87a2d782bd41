#pragma once
// The beam booster: its flight pops the bubbles along its line; this kind adds
// the beam's shot clip.
#include <string>

#include "board/model/IGBBubble.h"

class IGBBeamBubble : public IGBBubble {
 public:
  /// The shot clip.
  std::string shoot = "shoot";

  IGBBeamBubble() { Type = IGBBubbleType::Beam; }
  /// Plays the shot and "Beam", waits the clip's length, returns to the pool.
  void destroyPostAnimation() override;

 protected:
  void onEnabled() override;

 private:
  engine::Routine shot();
};
