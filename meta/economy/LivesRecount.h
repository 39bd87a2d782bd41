#pragma once
// How many lives a player has after time away, and how long until the next
// one. Pure: the caller reads the store and the clock and applies the result.
#include <chrono>
#include <cstdint>
#include <optional>

struct LivesRules {
  int maxLives = 5;
  int timeToNextLifeSeconds = 1800;
};

struct LivesRecount {
  /// The count after the recount.
  int lives = 0;
  /// The count must be stored (and the upload asked for): lives were earned or repaired.
  bool store = false;
  /// Start a countdown of this many whole seconds; none: lives are full, tell the finish subscribers.
  std::optional<std::int64_t> countdownSeconds;
  /// The stored next-life time was further away than one life takes and was cut to it.
  bool dueClamped = false;
};

/// Recounts `storedLives` given how long ago the next life fell due
/// (`sinceDue`: now minus the due instant, negative while it is still ahead;
/// none when no next-life time is stored).
///
/// - Full (at or above the cap): nothing changes; finish.
/// - Due ahead: a countdown of the whole seconds left, at most one life's time.
/// - Due s seconds ago: the due life and one more per whole TimeToNextLife of
///   s are earned, up to the cap; below it, the countdown is what is left of
///   the current life's time. With 2 of 5 lives and 1800 s per life, due 40 min
///   ago gives 4 lives and 1200 s.
/// - Below the cap with no stored time: a fresh countdown of one life's time,
///   so regeneration never stalls.
/// A negative stored count reads as 0 and is stored repaired.
LivesRecount recountLives(int storedLives, const LivesRules& rules, std::optional<std::chrono::nanoseconds> sinceDue);
