/*
 * Remembers first-launch steps as one stored int per step. Each step has an overload pair: without
 * an argument it reads through get, with a bool it writes through set. Reading does not mark a
 * step, so the caller has to write it.
 */
#include "foundation/data/PPFirstLaunchAnalytics.h"

#include <string>

#include "engine/store/Store.h"

namespace {
// The step text is part of the stored key, as in "FirstLaunchPlayPressed"; changing it loses the
// saved answer.
std::string key(std::string_view step) {
  std::string k(PPFirstLaunchAnalytics::prefKey);
  k += step;
  return k;
}
bool get(std::string_view step) { return engine::prefs().getInt(key(step)) == 1; }
void set(std::string_view step, bool value) { engine::prefs().setInt(key(step), value ? 1 : 0); }
}  // namespace

bool PPFirstLaunchAnalytics::PlayPressed() { return get("PlayPressed"); }
void PPFirstLaunchAnalytics::PlayPressed(bool v) { set("PlayPressed", v); }
bool PPFirstLaunchAnalytics::LevelPopuped() { return get("LevelPopuped"); }
void PPFirstLaunchAnalytics::LevelPopuped(bool v) { set("LevelPopuped", v); }
bool PPFirstLaunchAnalytics::LoadedToLevel1() { return get("LoadedToLevel1"); }
void PPFirstLaunchAnalytics::LoadedToLevel1(bool v) { set("LoadedToLevel1", v); }
bool PPFirstLaunchAnalytics::TutorialDismissed() { return get("TutorialDismissed"); }
void PPFirstLaunchAnalytics::TutorialDismissed(bool v) { set("TutorialDismissed", v); }
