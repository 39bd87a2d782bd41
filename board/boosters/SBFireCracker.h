#pragma once
// The fire cracker: up to three rockets fly to random bubbles on screen, each
// on its own curve, and the targets go with it.
#include <vector>

#include "board/model/SpecialBubble.h"

class SBFireCracker : public SpecialBubble {
 public:
  /// The fire cracker's own picture, hidden when it goes off.
  engine::Ref<engine::GameObject> GOSpriteRenderer;
  /// At least three; rocket i flies to target i.
  std::vector<engine::Ref<engine::GameObject>> rockets;

  SBFireCracker() { Type = SpecialBubbleType::FireCrackers; }

  /// min(3, candidates) distinct targets picked at random among the present,
  /// visible bubbles not being destroyed (itself excepted), then itself; the
  /// rockets fly at once. A second Resolve answers nothing.
  std::vector<Bubble*> Resolve(Level& level, Bubble* shot) override;

  /// The intersections of two circles: 0 when apart, one inside the other or
  /// coincident (both points NaN); 1 when tangent; else 2.
  static int FindCircleCircleIntersections(float cx0, float cy0, float radius0, float cx1, float cy1, float radius1,
                                           engine::Vec2& intersection1, engine::Vec2& intersection2);
  /// The middle point of a rocket's curve from `s` to `t`, with R the curve's
  /// circle radius and (X, Y) the screen's top-right corner in world units.
  /// `draw` (1 … 9) picks the preferred intersection (odd: the first);
  /// `fallback` (two draws in [0, 1]) places it when the circles do not meet.
  static engine::Vec3 rocketMiddle(engine::Vec3 s, engine::Vec3 t, float R, float X, float Y, int draw,
                                   engine::Vec2 fallback);
  /// Seconds of a rocket's flight.
  static float flightSeconds();

 protected:
  void onCreated() override;
  void onEnabled() override;

 private:
  void AnimateFireCrackers(const std::vector<Bubble*>& targets);
};
