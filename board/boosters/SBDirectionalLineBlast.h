#pragma once
// The directional line blast: an arrow that turns one step at every completed
// turn; when it goes off it takes the bubbles along the arrow's line and flies
// its blast plane to the line's end, then leaves the board.
//
// It listens for completed turns while it is out of its pool (so a reused
// blast turns again) and picks a random direction each time it is taken.
#include <vector>

#include "board/logic/LineBlast.h"
#include "board/model/SpecialBubble.h"
#include "foundation/events/EventManager.h"
#include "foundation/events/Events.h"

class SBDirectionalLineBlast : public SpecialBubble, public LineBlast, public IEventListener<ETurnCompletedEvent> {
 public:
  enum class Direction { right = 0, bottomRight = 1, bottomLeft = 2, left = 3, topLeft = 4, topRight = 5 };

  engine::Ref<engine::GameObject> GOArrow;
  engine::Ref<engine::GameObject> GOPlane;
  Direction currentDirection = Direction::right;
  /// The arrow's rotation (degrees) for the current direction.
  engine::Vec3 lastDirection{};
  /// Where the plane ends.
  engine::Vec3 lastLocation{};
  /// Bubbles on the line at the last Resolve.
  int count = 0;

  SBDirectionalLineBlast() { Type = SpecialBubbleType::DirectionalLineBlast; }

  /// The arrow's z angle for a direction: right 180, bottomRight 120,
  /// bottomLeft 60, left 0, topLeft 300, topRight 240.
  static float angleOf(Direction d);
  /// Where the plane flies when the line holds nothing, relative to the blast.
  static engine::Vec3 emptyLineOffset(Direction d);
  static Direction next(Direction d) { return static_cast<Direction>((static_cast<int>(d) + 1) % 6); }
  /// Seconds of the plane's flight for `bubbles` on the line: max(0.15, bubbles / 40).
  static float flightSeconds(int bubbles);
  /// The cells walked from (row, column) towards `d`, the start included, in
  /// walking order. Right and left run along the row; the diagonals step a
  /// row at a time, shifting the column by the parity of the row being left.
  static std::vector<std::pair<int, int>> lineCells(const Level& level, int row, int column, Direction d);

  /// The present bubbles on the line (the diagonals only those on screen), the
  /// blast excepted. Does not mark it resolved: it leaves when its plane arrives.
  std::vector<Bubble*> Resolve(Level& level, Bubble* shot) override;
  /// Flies the plane to lastLocation, then empties its cell and goes back to its pool.
  void Shoot() override;
  /// Turns the arrow to `d` over 0.5 s.
  void updateCurrentDirection(Direction d);
  /// One step on (no caller in the game).
  void setNextDirection() { updateCurrentDirection(next(currentDirection)); }
  void HandleEvent(ETurnCompletedEvent evt) override;

 protected:
  void onCreated() override;
  void onEnabled() override;
  void onDisabled() override;

 private:
  bool listening_ = false;
  bool fired_ = false;
};
