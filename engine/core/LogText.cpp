/*
 * Walks the text once from front to back and copies or escapes one character at a time. A byte of
 * 0x80 or more goes through a strict UTF-8 check; where that gives 0, only this one byte becomes
 * \xNN and the walk goes on at the next.
 */
#include "engine/core/LogText.h"

#include <cstdint>

namespace engine::log {

namespace {

// Length of the well-formed UTF-8 sequence at the front of `s` (2 to 4), or 0.
std::size_t utf8Length(std::string_view s) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
  const std::uint8_t b = byte(0);
  std::size_t n = 0;
  std::uint32_t cp = 0;
  if (b >= 0xC2 && b <= 0xDF) {
    n = 2;
    cp = b & 0x1Fu;
  } else if (b >= 0xE0 && b <= 0xEF) {
    n = 3;
    cp = b & 0x0Fu;
  } else if (b >= 0xF0 && b <= 0xF4) {
    n = 4;
    cp = b & 0x07u;
  } else {
    return 0;
  }
  if (s.size() < n) return 0;
  for (std::size_t i = 1; i < n; ++i) {
    if ((byte(i) & 0xC0u) != 0x80u) return 0;
    cp = (cp << 6) | (byte(i) & 0x3Fu);
  }
  // Only the shortest form passes: E0 80 8A decodes to 0x0A, a newline in three bytes, and is
  // refused since 0x0A < 0x800.
  const bool overlong = (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
  const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
  // C1 controls (U+0080-U+009F) are control characters too.
  if (overlong || surrogate || cp > 0x10FFFF || (cp >= 0x80 && cp <= 0x9F)) return 0;
  return n;
}

}  // namespace

std::string escaped(std::string_view text, std::size_t maxBytes) {
  std::string out;
  out.reserve(text.size() < 256 ? text.size() : 256);
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<std::uint8_t>(text[i]);
    std::size_t n = 1;
    if (c >= 0x80) n = utf8Length(text.substr(i));
    if (n == 0) n = 1;
    // The limit counts input bytes, so escapes and the dots may make the output longer. With
    // maxBytes 4, "abc" plus a two-byte character gives 3 + 2 > 4 and ends as "abc...".
    if (i + n > maxBytes) {
      out += "...";
      return out;
    }
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c == 0x7F || (c >= 0x80 && utf8Length(text.substr(i)) == 0)) {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    } else {
      out.append(text.substr(i, n));
    }
    i += n;
  }
  return out;
}

}  // namespace engine::log
