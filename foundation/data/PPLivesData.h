#pragma once
// Lives, the next-life instant and unlimited lives in the store.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Time.h"

struct PPLivesData {
  /// Spelled here: the end of unlimited lives, Unix seconds as text (absent "0").
  static constexpr std::string_view unlimitedLifeEndTime = "unlimitedLifeEndTime";

  static int getLivesCount();
  /// Stores nothing while unlimited lives are active.
  static void setLivesCount(int n);
  /// The stored next-life text (absent: DateEncoding::kAbsentNextLifeTime).
  static std::string getNextLifeTime();
  static void setNextLifeTime(const std::string& text);
  /// The stored next-life instant; absent or unreadable text gives the absent
  /// value's instant (in the past, so a life is due).
  static engine::SystemTime getNextLifeInstant();
  /// Stores `utcInstant` in the next-life text form.
  static void setNextLifeInstant(engine::SystemTime utcInstant);

  /// The stored end is at or after now.
  static bool isUnlimitedLifeActive();
  /// A level may start: unlimited lives run, or a stored life is left
  /// (the stored count stays frozen while unlimited lives run, even at 0).
  static bool hasLifeToPlay();
  /// A grant while active extends the end by `seconds`; otherwise it ends `seconds` from now.
  static void AddOrSetUnlimitedLife(std::int64_t seconds);
  /// Seconds of unlimited lives left; negative once over.
  static std::int64_t remainingTime();
  /// The stored end in Unix seconds (absent or unparsable: 0).
  static std::int64_t getUnlimitedLifeEndTime();
  /// Stores now + `secondsFromNow` as the end.
  static void setUnlimitedLifeEndTime(std::int64_t secondsFromNow);
};
