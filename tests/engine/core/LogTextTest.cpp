/*
 * Table tests for escaped(), which turns text into one printable line: control characters,
 * backslashes and malformed UTF-8 become escapes, and valid printable UTF-8 passes unchanged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/LogText.h"

TEST(LogText, OutsideTextStaysOnOneLine) {
  struct Case {
    std::string in;
    std::string out;
  };
  // The "nul" input passes its length, 23, because the string would otherwise end at the embedded
  // zero.
  const std::vector<Case> cases = {
      {"refused", "refused"},
      {"refused\nSocket: connected to ws://evil", "refused\\nSocket: connected to ws://evil"},
      {"a\r\nb\tc", "a\\r\\nb\\tc"},
      {"back\\slash", "back\\\\slash"},
      {std::string("nul\0bell\a esc\x1b[31m del\x7f", 23), "nul\\x00bell\\x07 esc\\x1b[31m del\\x7f"},
      {"Chef \xF0\x9F\x8D\xB3 caf\xC3\xA9", "Chef \xF0\x9F\x8D\xB3 caf\xC3\xA9"},
      {"cut \xF0\x9F", "cut \\xf0\\x9f"},
      {"lone \xED\xA0\xBD surrogate", "lone \\xed\\xa0\\xbd surrogate"},
      {"overlong \xC0\xAF", "overlong \\xc0\\xaf"},
      {"C1 \xC2\x85 next line", "C1 \\xc2\\x85 next line"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(engine::log::escaped(c.in), c.out);
  }
}

TEST(LogText, ALongTextIsCutBetweenCharacters) {
  EXPECT_EQ(engine::log::escaped("abcdef", 4), "abcd...");
  EXPECT_EQ(engine::log::escaped("abcd", 4), "abcd");
  EXPECT_EQ(engine::log::escaped("ab\xC3\xA9", 3), "ab...") << "not inside the two bytes of e-acute";
  // The limit counts input bytes: "a" and the newline make two, though three characters come out
  // before the dots.
  EXPECT_EQ(engine::log::escaped("a\nb", 2), "a\\n...");
}
