#pragma once
// The game screen's decisions as plain functions: when a win saves its score,
// when the player may shoot, when input may be unlocked, when pausing is
// allowed and which bubbles an impact shakes. The stars a win earns and saves
// are board/logic/LevelStars.h.
namespace level_flow_rules {

/// The score is saved only when it beats the stored one (equal: no save).
inline bool savesScore(int storedScore, int score) { return storedScore < score; }

/// What the launcher's permission to shoot depends on.
struct ShotGate {
  int bubblesLeft = 0;
  bool inputLocked = false;
  bool gameStarted = false;
  bool popupOpen = false;
  /// The last shot's turn has not completed (a bird level's turn stays open for its falls).
  bool turnActive = false;
  /// A scroll is still moving the board.
  bool boardMoving = false;
};
/// The launcher may shoot: bubbles left, input unlocked, play on, no popup
/// open, the last turn over and the board at rest (so that what the player
/// aims at stays where the shot will land).
inline bool canPlayerShoot(const ShotGate& g) {
  return g.bubblesLeft > 0 && !g.inputLocked && g.gameStarted && !g.popupOpen && !g.turnActive && !g.boardMoving;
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
