/*
 * One table of inputs runs through two percent-encoders that differ only in how they write a
 * space, as + or as %20. Both work byte by byte, so a UTF-8 character becomes several escapes.
 */
#include <gtest/gtest.h>

#include "engine/os/UrlEncode.h"

namespace {

struct EncodeCase {
  const char* input;
  const char* form;
  const char* spacesAs20;
};

// Letters, digits and - _ . * pass unchanged, while ~ is escaped, so this is form encoding and not
// the usual URI rule.
const EncodeCase kCases[] = {
    {"", "", ""},
    {"Quillmoor Support", "Quillmoor+Support", "Quillmoor%20Support"},
    {"a+b", "a%2Bb", "a%2Bb"},  // a literal plus never turns into a space
    {"a & b=c", "a+%26+b%3Dc", "a%20%26%20b%3Dc"},
    {"Quillmoor<br>Player ID : 42<br><br>", "Quillmoor%3Cbr%3EPlayer+ID+%3A+42%3Cbr%3E%3Cbr%3E",
     "Quillmoor%3Cbr%3EPlayer%20ID%20%3A%2042%3Cbr%3E%3Cbr%3E"},
    {"keep-_.*AZaz09", "keep-_.*AZaz09", "keep-_.*AZaz09"},
    {"~!'()/?#%", "%7E%21%27%28%29%2F%3F%23%25", "%7E%21%27%28%29%2F%3F%23%25"},
    {"caf\xC3\xA9 \xE2\x82\xAC", "caf%C3%A9+%E2%82%AC", "caf%C3%A9%20%E2%82%AC"},  // UTF-8 bytes one by one
    {"line\nbreak\t", "line%0Abreak%09", "line%0Abreak%09"},
};

TEST(UrlEncode, FormFieldTable) {
  for (const auto& c : kCases) {
    EXPECT_EQ(engine::os::formEncode(c.input), c.form) << "input: " << c.input;
    EXPECT_EQ(engine::os::formEncodeSpacesAs20(c.input), c.spacesAs20) << "input: " << c.input;
  }
}

TEST(UrlEncode, EmbeddedNulByteIsEncoded) {
  // The length of 3 keeps the NUL and the b; built from the bare literal, the string would end
  // after a.
  std::string s("a\0b", 3);
  EXPECT_EQ(engine::os::formEncode(s), "a%00b");
}

}  // namespace
