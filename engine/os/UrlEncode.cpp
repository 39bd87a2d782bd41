/*
 * Encodes byte by byte, so multi-byte UTF-8 characters become several escapes; the second function
 * rewrites the first one's output.
 */
#include "engine/os/UrlEncode.h"

namespace engine::os {

std::string formEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  // Unsigned, so that bytes from 0x80 up give table indexes 0 to 15: 0xC3 becomes "%C3".
  for (unsigned char c : text) {
    bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '*' || c == '-' ||
                c == '.' || c == '_';
    if (keep) {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xf];
    }
  }
  return out;
}

std::string formEncodeSpacesAs20(std::string_view text) {
  std::string encoded = formEncode(text);
  std::string out;
  // Each former space grows by two bytes, so this covers four before reallocating.
  out.reserve(encoded.size() + 8);
  for (char c : encoded) {
    if (c == '+')
      out += "%20";
    else
      out += c;
  }
  return out;
}

}  // namespace engine::os
