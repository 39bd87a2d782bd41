#include "engine/json/Json.h"

namespace engine::json {

namespace {

// False for nesting deeper than the limit, or a NUL byte anywhere (the parser
// would take it for the end of the text and ignore what follows).
bool prescan(std::string_view text) {
  int depth = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (c == '\0') return false;
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    switch (c) {
      case '"': inString = true; break;
      case '[':
      case '{':
        if (++depth > kMaxDepth) return false;
        break;
      case ']':
      case '}': --depth; break;
      default: break;
    }
  }
  return true;
}

template <class J>
std::optional<J> parseAs(std::string_view text) {
  // Deep nesting would make later recursive walks (dump, compare) overflow the stack.
  if (!prescan(text)) return std::nullopt;
  try {
    J v = J::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/false);
    if (v.is_discarded()) return std::nullopt;
    return v;
  } catch (const std::exception&) {
    return std::nullopt;  // allocation failure
  }
}

}  // namespace

std::optional<Json> parse(std::string_view text) { return parseAs<Json>(text); }
std::optional<OrderedJson> parseOrdered(std::string_view text) { return parseAs<OrderedJson>(text); }

}  // namespace engine::json
