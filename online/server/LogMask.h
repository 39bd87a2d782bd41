#pragma once
// Debug lines that show a request or an answer never show an id, a token or
// a receipt: a member named in kMaskedMembers, at any depth, is written as
// "***" (an empty string stays empty, so its absence still shows; an array
// keeps its length: ["***","***"]). The list is the one place that says which
// members carry them; its test checks it against the members of every event
// the game server client sends and receives.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "engine/json/Json.h"

namespace log_mask {

/// Members that carry a player's, a device's, a request's or a purchase's id,
/// a token or a receipt.
inline constexpr std::array<std::string_view, 14> kMaskedMembers = {
    "id",         "_id",       "fbID",     "fbIDs",    "fbIDSender", "fbIDReceiver",  "senderID",
    "receiverID", "requestID", "googleID", "deviceID", "itemID",     "transactionID", "receipt",
};

inline bool isMasked(std::string_view key) {
  return std::find(kMaskedMembers.begin(), kMaskedMembers.end(), key) != kMaskedMembers.end();
}

/// The value of a masked member: every string and number in it as "***".
template <class J>
J hidden(const J& value) {
  if (value.is_array()) {
    J out = J::array();
    for (const auto& v : value) out.push_back(hidden(v));
    return out;
  }
  if (value.is_object()) {
    J out = J::object();
    for (auto it = value.begin(); it != value.end(); ++it) out[it.key()] = hidden(it.value());
    return out;
  }
  const bool blank = value.is_null() || (value.is_string() && value.template get_ref<const std::string&>().empty());
  return blank ? value : J("***");
}

template <class J>
J masked(const J& value) {
  if (value.is_object()) {
    J out = J::object();
    for (auto it = value.begin(); it != value.end(); ++it)
      out[it.key()] = isMasked(it.key()) ? hidden(it.value()) : masked(it.value());
    return out;
  }
  if (value.is_array()) {
    J out = J::array();
    for (const auto& v : value) out.push_back(masked(v));
    return out;
  }
  return value;
}

/// Compact text of `value` with its ids masked.
template <class J>
std::string forLog(const J& value) {
  return engine::json::dump(masked(value));
}

}  // namespace log_mask
