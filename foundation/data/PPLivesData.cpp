/*
 * Keeps the life count, the next-life time and the end of unlimited lives in the preference store.
 * The end is an absolute Unix time, compared with the clock at each call, so nothing has to run
 * when the period expires. While it lasts, setLivesCount drops its writes and hasLifeToPlay does
 * not look at the count.
 */
#include "foundation/data/PPLivesData.h"

#include "engine/store/Store.h"
#include "foundation/data/DateEncoding.h"
#include "foundation/data/PPConstants.h"
#include "foundation/data/StoredAmounts.h"

namespace {
using K = PPConstants;
std::int64_t now() { return engine::Runtime::current().clock().unixSeconds(); }
}  // namespace

int PPLivesData::getLivesCount() { return stored_amounts::read(K::numLives, stored_amounts::kCount); }
void PPLivesData::setLivesCount(int n) {
  if (isUnlimitedLifeActive()) return;  // the count stays what it was before they began
  engine::prefs().setInt(K::numLives, n);
}

std::string PPLivesData::getNextLifeTime() {
  return engine::prefs().getString(K::nextLifeTime, std::string(DateEncoding::kAbsentNextLifeTime));
}
void PPLivesData::setNextLifeTime(const std::string& text) { engine::prefs().setString(K::nextLifeTime, text); }
engine::SystemTime PPLivesData::getNextLifeInstant() {
  return DateEncoding::decodeNextLifeTimeOrAbsent(getNextLifeTime());
}
void PPLivesData::setNextLifeInstant(engine::SystemTime utc) { setNextLifeTime(DateEncoding::encodeNextLifeTime(utc)); }

// The end second is included: with an end of 1000, lives are still unlimited at 1000, when
// remainingTime is 0, and no longer at 1001.
bool PPLivesData::isUnlimitedLifeActive() { return getUnlimitedLifeEndTime() >= now(); }

void PPLivesData::AddOrSetUnlimitedLife(std::int64_t seconds) {
  if (isUnlimitedLifeActive()) {
    const std::int64_t r = remainingTime();
    // The clock is read again after the check above and may have passed the end; a negative rest
    // must not shorten the new grant.
    if (r >= 0) seconds += r;
  }
  // Expects a duration from now, hence the sum above: 600 seconds left plus a grant of 1800 ends
  // 2400 seconds from now.
  setUnlimitedLifeEndTime(seconds);
}

bool PPLivesData::hasLifeToPlay() { return isUnlimitedLifeActive() || getLivesCount() > 0; }

std::int64_t PPLivesData::remainingTime() { return getUnlimitedLifeEndTime() - now(); }

std::int64_t PPLivesData::getUnlimitedLifeEndTime() {
  return DateEncoding::parseUnixSeconds(engine::prefs().getString(unlimitedLifeEndTime, "0")).value_or(0);
}
void PPLivesData::setUnlimitedLifeEndTime(std::int64_t secondsFromNow) {
  engine::prefs().setString(unlimitedLifeEndTime, DateEncoding::formatUnixSeconds(now() + secondsFromNow));
}
