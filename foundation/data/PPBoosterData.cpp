/*
 * Reads and writes booster counts and unlock flags in the preference store, under keys built from
 * a prefix and the enumeration value's name. Counts are read through stored_amounts, while an
 * unlock is an int that counts only when it is exactly 1. Renaming an enumeration value changes
 * its keys, so amounts and unlocks already stored would no longer be found.
 */
#include "foundation/data/PPBoosterData.h"

#include "engine/store/Store.h"
#include "foundation/data/PPConstants.h"
#include "foundation/data/StoredAmounts.h"

namespace {
using K = PPConstants;
}

int PPBoosterData::getIGBCount(IGBBubbleType t) {
  return stored_amounts::read(K::withName(K::igbCountPrefix, EnumName(t)), stored_amounts::kCount);
}
void PPBoosterData::setIGBCount(IGBBubbleType t, int count) {
  // A call with -1 over a stored 3 leaves the 3 in place; 0 is stored.
  if (count < 0) return;
  engine::prefs().setInt(K::withName(K::igbCountPrefix, EnumName(t)), count);
}
bool PPBoosterData::isIGBUnlocked(IGBBubbleType t) {
  return engine::prefs().getInt(K::withName(K::igbLockStatusPrefix, EnumName(t))) == 1;
}
void PPBoosterData::setIGBUnlocked(IGBBubbleType t) {
  engine::prefs().setInt(K::withName(K::igbLockStatusPrefix, EnumName(t)), 1);
}

int PPBoosterData::getPGBCount(PGBType t) {
  return stored_amounts::read(K::withName(K::pgbCountPrefix, EnumName(t)), stored_amounts::kCount);
}
void PPBoosterData::setPGBCount(PGBType t, int count) {
  engine::prefs().setInt(K::withName(K::pgbCountPrefix, EnumName(t)), count);
}
bool PPBoosterData::isPGBUnlocked(PGBType t) {
  return engine::prefs().getInt(K::withName(K::pgbLockStatusPrefix, EnumName(t))) == 1;
}
void PPBoosterData::setPGBUnlocked(PGBType t) {
  engine::prefs().setInt(K::withName(K::pgbLockStatusPrefix, EnumName(t)), 1);
}
