#pragma once
// Debug lines that show a request or an answer never show the player's
// credentials: the members "id", "fbID" and "receipt", at any depth, are
// written as "***" (an empty one stays empty, so its absence still shows).
#include <string>

#include "engine/json/Json.h"

namespace log_mask {

inline bool isCredential(const std::string& key) { return key == "id" || key == "fbID" || key == "receipt"; }

template <class J>
J masked(const J& value) {
  if (value.is_object()) {
    J out = J::object();
    for (auto it = value.begin(); it != value.end(); ++it) {
      const J& v = it.value();
      const bool blank = v.is_string() && v.template get_ref<const std::string&>().empty();
      const bool hide = isCredential(it.key()) && !blank;
      out[it.key()] = hide ? J("***") : masked(v);
    }
    return out;
  }
  if (value.is_array()) {
    J out = J::array();
    for (const auto& v : value) out.push_back(masked(v));
    return out;
  }
  return value;
}

/// Compact text of `value` with its credentials masked.
template <class J>
std::string forLog(const J& value) {
  return engine::json::dump(masked(value));
}

}  // namespace log_mask
