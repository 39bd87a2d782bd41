#pragma once
// JSON values and readers that never throw.
//
// engine::Json keeps object members sorted by key; engine::OrderedJson keeps
// them in the order they were written (save records and payloads whose member
// order matters). Downloaded and stored JSON is untrusted: read it only with
// the functions below, which answer nullopt / null instead of throwing or
// converting out of range. Every reader works on both JSON types.
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

namespace json {

/// Deepest nesting of arrays and objects that parse() accepts.
inline constexpr int kMaxDepth = 256;

/// Parses `text` (RFC 8259, no comments). Nullopt on any syntax error, invalid
/// UTF-8, a number beyond double range, a NUL byte or nesting deeper than
/// kMaxDepth.
std::optional<Json> parse(std::string_view text);
std::optional<OrderedJson> parseOrdered(std::string_view text);

/// Compact text (indent < 0) or indented; invalid UTF-8 in strings is written
/// as U+FFFD instead of throwing.
template <class J>
std::string dump(const J& v, int indent = -1) {
  return v.dump(indent, ' ', false, nlohmann::detail::error_handler_t::replace);
}

// ---- values ---------------------------------------------------------------

/// An int32: an integer in range, or a finite float whose truncation toward
/// zero is in range (the fraction is dropped). Bools, strings and null fail.
template <class J>
std::optional<int> readInt(const J& v) {
  if (v.is_number_integer() && !v.is_number_unsigned()) {
    const auto i = v.template get<std::int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(i);
  }
  if (v.is_number_unsigned()) {
    const auto u = v.template get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(u);
  }
  if (v.is_number_float()) {
    const double d = v.template get<double>();
    if (!std::isfinite(d)) return std::nullopt;
    const double t = std::trunc(d);
    if (t < -2147483648.0 || t > 2147483647.0) return std::nullopt;
    return static_cast<int>(t);
  }
  return std::nullopt;
}

/// An int64 by the same rule as readInt.
template <class J>
std::optional<std::int64_t> readInt64(const J& v) {
  if (v.is_number_unsigned()) {
    const auto u = v.template get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
    return static_cast<std::int64_t>(u);
  }
  if (v.is_number_integer()) return v.template get<std::int64_t>();
  if (v.is_number_float()) {
    const double d = v.template get<double>();
    if (!std::isfinite(d)) return std::nullopt;
    const double t = std::trunc(d);
    // 2^63 is exact as a double; every double below it converts.
    if (t < -9223372036854775808.0 || t >= 9223372036854775808.0) return std::nullopt;
    return static_cast<std::int64_t>(t);
  }
  return std::nullopt;
}

/// Any finite number as a double.
template <class J>
std::optional<double> readDouble(const J& v) {
  if (!v.is_number()) return std::nullopt;
  const double d = v.template get<double>();
  if (!std::isfinite(d)) return std::nullopt;
  return d;
}

/// Any number that is finite as a float (1e300 fails; 0.1 rounds).
template <class J>
std::optional<float> readFloat(const J& v) {
  auto d = readDouble(v);
  if (!d || std::fabs(*d) > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
  return static_cast<float>(*d);
}

/// true or false only (not 0, 1 or "true").
template <class J>
std::optional<bool> readBool(const J& v) {
  if (!v.is_boolean()) return std::nullopt;
  return v.template get<bool>();
}

/// A string only (numbers are not turned into text).
template <class J>
std::optional<std::string> readString(const J& v) {
  if (!v.is_string()) return std::nullopt;
  return v.template get_ref<const std::string&>();
}

/// `v` itself when it is an array / object, else null. The pointer lives as
/// long as `v`.
template <class J>
const J* readArray(const J& v) {
  return v.is_array() ? &v : nullptr;
}
template <class J>
const J* readObject(const J& v) {
  return v.is_object() ? &v : nullptr;
}

// ---- members of an object ----------------------------------------------------

/// The member `key` of `obj`; null when `obj` is not an object or has no such
/// member.
template <class J>
const J* member(const J& obj, std::string_view key) {
  if (!obj.is_object()) return nullptr;
  auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

template <class J>
std::optional<int> readInt(const J& obj, std::string_view key) {
  const J* m = member(obj, key);
  return m ? readInt(*m) : std::nullopt;
}
template <class J>
std::optional<std::int64_t> readInt64(const J& obj, std::string_view key) {
  const J* m = member(obj, key);
  return m ? readInt64(*m) : std::nullopt;
}
template <class J>
std::optional<double> readDouble(const J& obj, std::string_view key) {
  const J* m = member(obj, key);
  return m ? readDouble(*m) : std::nullopt;
}
template <class J>
std::optional<float> readFloat(const J& obj, std::string_view key) {
  const J* m = member(obj, key);
  return m ? readFloat(*m) : std::nullopt;
}
template <class J>
std::optional<bool> readBool(const J& obj, std::string_view key) {
  const J* m = member(obj, key);
  return m ? readBool(*m) : std::nullopt;
}
template <class J>
std::optional<std::string> readString(const J& obj, std::string_view key) {
  const J* m = member(obj, key);
  return m ? readString(*m) : std::nullopt;
}
template <class J>
const J* readArray(const J& obj, std::string_view key) {
  const J* m = member(obj, key);
  return m ? readArray(*m) : nullptr;
}
template <class J>
const J* readObject(const J& obj, std::string_view key) {
  const J* m = member(obj, key);
  return m ? readObject(*m) : nullptr;
}

}  // namespace json
}  // namespace engine
