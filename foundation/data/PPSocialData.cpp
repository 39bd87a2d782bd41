/*
 * Keeps the login status, the guest and social ids and the picture download times as strings in
 * the preference store. No state is held in memory, so each query reads the store afresh. The
 * login queries are derived from the strings that the id setters write, which makes setting an id
 * also a change of login status.
 */
#include "foundation/data/PPSocialData.h"

#include "engine/core/Log.h"
#include "engine/store/Store.h"
#include "foundation/data/DateEncoding.h"
#include "foundation/data/PPConstants.h"

namespace {
using K = PPConstants;
}

bool PPSocialData::isLoggedInSocial() { return !engine::prefs().getString(K::loginStatus).empty(); }
bool PPSocialData::isFacebookLoggedIn() { return engine::prefs().getString(K::loginStatus) == "facebook"; }
bool PPSocialData::isLoggedInGuest() { return !engine::prefs().getString(K::guestId).empty(); }

std::string PPSocialData::getGuestID() { return engine::prefs().getString(K::guestId); }
// Clears the login status but leaves the Facebook id and name stored, so isLoggedInSocial turns
// false while getFBID can still answer.
void PPSocialData::setGuestID(const std::string& id) {
  engine::prefs().setString(K::loginStatus, "");
  engine::prefs().setString(K::guestId, id);
}
std::string PPSocialData::getFBID() { return engine::prefs().getString(K::fbId); }
// Leaves the guest id in place, so isLoggedInGuest and isLoggedInSocial can both be true
// afterwards.
void PPSocialData::setFBID(const std::string& id) {
  engine::prefs().setString(K::loginStatus, "facebook");
  engine::prefs().setString(K::fbId, id);
}
std::string PPSocialData::getFBName() { return engine::prefs().getString(K::fbName); }
void PPSocialData::setFBName(const std::string& name) { engine::prefs().setString(K::fbName, name); }
std::string PPSocialData::getGoogleID() { return engine::prefs().getString(K::googleId); }

std::string PPSocialData::getFBImageTime(const std::string& userId) {
  const std::string key = K::withName(K::timeFbImagePrefix, userId);
  // Reads the raw value so that a missing key can be told from a stored empty text, which is
  // returned as it is. A value of another type is treated like a missing one.
  if (auto stored = engine::prefs().raw(key))
    if (auto* text = std::get_if<std::string>(&*stored)) return *text;
  auto& clock = engine::Runtime::current().clock();
  const auto dayAgo = clock.utcNow() - std::chrono::hours{24};
  // The offset is asked for the moment a day ago, not for now, so the text shows the right local
  // hour even when the clocks changed in between.
  return DateEncoding::formatLocalDateTime(dayAgo, clock.localOffset(dayAgo));
}
void PPSocialData::setFBImageTime(const std::string& userId, const std::string& text) {
  engine::log::debug("Setting fb image time {} time {}", userId, text);
  engine::prefs().setString(K::withName(K::timeFbImagePrefix, userId), text);
}
