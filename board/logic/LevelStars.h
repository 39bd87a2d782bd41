#pragma once
// The stars a won level earns with its score, and what of them is saved over
// the stars already stored. One rule for the first win (the turn logic) and
// for every win the win popup shows.
struct LevelInfo;

namespace level_stars {

/// Stars a score shows: 3 from Star3Score, 2 from Star2Score, 1 from Star1Score, else 0.
int shown(const LevelInfo& info, int score);
/// Stars a win with `score` saves over `storedStars` (0: nothing to save).
/// Three stars are always saved; two only over 0–2 stored, one only over 0–1.
int toSave(const LevelInfo& info, int score, int storedStars);

}  // namespace level_stars
