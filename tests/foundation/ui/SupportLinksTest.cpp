/*
 * Checks the support mail link and the settings behind it without a runtime. The link builder is
 * compared with complete expected addresses, the JSON reader is given a wrong type and broken
 * text, and the shipped settings are tested for their general form only.
 */
#include <gtest/gtest.h>

#include "foundation/ui/SupportLinks.h"

namespace {

TEST(SupportLinks, MailUrlSendsSpacesAsPercent20) {
  struct Case {
    const char* id;
    const char* url;
  };
  // The id is encoded as well as the fixed text. In "a+b c&d" the plus becomes %2B, the space %20
  // and the ampersand %26; a bare ampersand would end the body field early.
  const Case cases[] = {
      {"abc123",
       "mailto:help@x.example?subject=Quillmoor%20Support"
       "&body=Quillmoor%3Cbr%3EPlayer%20ID%20%3A%20abc123%3Cbr%3E%3Cbr%3E"},
      {"a+b c&d",
       "mailto:help@x.example?subject=Quillmoor%20Support"
       "&body=Quillmoor%3Cbr%3EPlayer%20ID%20%3A%20a%2Bb%20c%26d%3Cbr%3E%3Cbr%3E"},
      {"",
       "mailto:help@x.example?subject=Quillmoor%20Support&body=Quillmoor%3Cbr%3EPlayer%20ID%20%3A%20%3Cbr%3E%3Cbr%3E"},
  };
  for (const Case& c : cases) {
    const std::string url = SupportLinks::SupportMailUrl("help@x.example", c.id);
    EXPECT_EQ(url, c.url) << c.id;
    // Form encoding writes a space as a plus, which a mail program may show literally, so neither
    // character may appear raw.
    EXPECT_EQ(url.find('+'), std::string::npos);
    EXPECT_EQ(url.find(' '), std::string::npos);
  }
}

TEST(SupportLinks, SettingsTextKeepsDefaultsForBadFields) {
  SupportLinks l = SupportLinks::FromJsonText(R"({"supportMailAddress":"a@b.example","termsOfServiceUrl":3})");
  EXPECT_EQ(l.supportMailAddress, "a@b.example");
  // A number where text is expected leaves that field at its default, while the valid address
  // beside it is still taken.
  EXPECT_EQ(l.termsOfServiceUrl, SupportLinks{}.termsOfServiceUrl);
  EXPECT_EQ(SupportLinks::FromJsonText("not json").privacyPolicyUrl, SupportLinks{}.privacyPolicyUrl);
}

TEST(SupportLinks, ShippedSettingsAreReadable) {
  const SupportLinks& l = SupportLinks::Get();
  EXPECT_NE(l.supportMailAddress.find('@'), std::string::npos);
  // Searching backwards from position 0 can only match at the start, so this is a prefix test.
  EXPECT_EQ(l.termsOfServiceUrl.rfind("https://", 0), 0u);
  EXPECT_EQ(l.privacyPolicyUrl.rfind("https://", 0), 0u);
}

}  // namespace
