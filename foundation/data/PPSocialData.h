#pragma once
// Login status, the server's guest id and the social-network ids in the store.
#include <string>

struct PPSocialData {
  /// "login_status" is not empty.
  static bool isLoggedInSocial();
  /// "login_status" is "facebook".
  static bool isFacebookLoggedIn();
  /// "guest_id" is not empty.
  static bool isLoggedInGuest();
  static std::string getGuestID();
  /// Stores "login_status" = "" and then the id.
  static void setGuestID(const std::string& id);
  static std::string getFBID();
  /// Stores "login_status" = "facebook" and then the id.
  static void setFBID(const std::string& id);
  static std::string getFBName();
  static void setFBName(const std::string& name);
  /// Nothing writes it; reads "" unless another build stored one.
  static std::string getGoogleID();
  /// Local date-time text of the last download of that user's picture; absent:
  /// the current local time minus one day (DateEncoding::formatLocalDateTime).
  static std::string getFBImageTime(const std::string& userId);
  static void setFBImageTime(const std::string& userId, const std::string& text);
};
