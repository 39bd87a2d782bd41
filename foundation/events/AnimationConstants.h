/*
 * Holds compile-time numbers only, with no functions and no state, so a value is read as
 * AnimationConstants::shootSpeed without making an object.
 */
#pragma once
// Durations (seconds), speeds (world units per second) and scales of the
// game's animations and flights. Fixed values; never changed at run time.
#include "engine/math/Vec.h"

// Static constexpr members are implicitly inline, so many source files can include this header
// without a separate definition of each value. The numbers are compiled into the code that uses
// them, so a change takes effect only once those files are rebuilt.
struct AnimationConstants {
  static constexpr float levelStartScrollDelay = 1.5f;
  static constexpr float levelStartScrollSpeed = 30;
  static constexpr float popupDurationFirstAttempt = 2;
  static constexpr float popupDurationLevelObjective = 3;
  static constexpr float fireCrackerFlyDuration = 0.5f;
  static constexpr float directionalLineBlastDuration = 0.15f;
  static constexpr float directionalLineBlastSpeed = 40;
  static constexpr float shootSpeed = 30;
  static constexpr float hookSpeed = 20;
  static constexpr float hookDuration = 0.5f;
  static constexpr float swapBubbleDuration = 0.2f;
  // The three swap scales fall in steps of 0.15, from 1 through 0.85 to 0.7, with equal axes so
  // that a bubble keeps its proportions.
  static constexpr engine::Vec3 swapPrimaryBubbleScale{1, 1, 1};
  static constexpr engine::Vec3 swapSecondaryBubbleScale{0.85f, 0.85f, 0.85f};
  static constexpr engine::Vec3 swapTertirayBubbleScale{0.7f, 0.7f, 0.7f};
  static constexpr float spawnNextBubbleDuration = 0.2f;
  static constexpr float flyingBubbleFlyDuration = 1;
  static constexpr float birdFlyDuration = 0.1f;
  static constexpr float chargedShotExplosionDuration = 2;
  static constexpr float gameEndBubbleDestrutionDuration = 0.1f;
  static constexpr float durationTimerContinuedScroll = 0.3f;
  static constexpr float durationLevelScreenStarsDelay = 1;
  static constexpr float durationLevelScreenStars = 0.4f;
  static constexpr float speedNextLevelMove = 0.2f;
  static constexpr float durationNextLevelAppear = 0.5f;
  static constexpr float durationNextLevelChapterChange = 1.5f;
};
