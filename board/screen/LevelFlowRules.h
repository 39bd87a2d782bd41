#pragma once
// The game screen's decisions as plain functions: what a win shows and saves,
// when the player may shoot, when input may be unlocked, when pausing is
// allowed and which bubbles an impact shakes.
namespace level_flow_rules {

/// Stars a win shows: 3 from Star3Score, 2 from Star2Score, 1 from Star1Score, else 0.
int starsShown(int score, int star1, int star2, int star3);
/// Stars a win saves given what is stored (0: nothing to save). Three stars are
/// always saved; two only over 0–2 stored, one only over 0–1.
int starsToSave(int shown, int storedStars);
/// The score is saved only when it beats the stored one (equal: no save).
inline bool savesScore(int storedScore, int score) { return storedScore < score; }

/// The launcher may shoot: bubbles left, input unlocked, play on, no popup open.
inline bool canPlayerShoot(int bubblesLeft, bool inputLocked, bool gameStarted, bool popupOpen) {
  return bubblesLeft > 0 && !inputLocked && gameStarted && !popupOpen;
}
/// Input may be unlocked only while neither boosters nor voids are chaining.
inline bool mayUnlock(bool chainingBoosters, bool chainingVoids) { return !chainingBoosters && !chainingVoids; }
/// The pause button works until the game ends or the win bonus starts.
inline bool mayPause(bool gameHasEnded, bool playingEndGameSequence) {
  return !gameHasEnded && !playingEndGameSequence;
}
/// An impact in `shotColumn` shakes the bubble at (`row`, `column`) of a board
/// of `rows` rows: the row lies on the board and the columns differ by at most 1.
inline bool shakesNeighbour(int row, int rows, int shotColumn, int column) {
  const int d = column - shotColumn;
  return row >= 0 && row < rows && d >= -1 && d <= 1;
}

}  // namespace level_flow_rules
