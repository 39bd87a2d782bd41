// Digests and detached signatures: a signature holds for exactly its message
// and its key; anything malformed verifies as false.
#include <gtest/gtest.h>

#include "engine/files/Signature.h"

using namespace engine::files;

TEST(Signature, Sha256MatchesKnownDigests) {
  EXPECT_EQ(sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(Signature, HoldsForItsMessageAndKeyOnly) {
  const SigningKeys keys = generateSigningKeys();
  const SigningKeys other = generateSigningKeys();
  ASSERT_EQ(keys.publicKeyHex.size(), 64u);
  ASSERT_EQ(keys.secretKeyHex.size(), 128u);
  EXPECT_EQ(publicKeyOf(keys.secretKeyHex), keys.publicKeyHex);
  const std::string message = R"({"files":{"a":"ab"}})";
  const auto sig = signDetached(message, keys.secretKeyHex);
  ASSERT_TRUE(sig);
  ASSERT_EQ(sig->size(), 128u);
  EXPECT_TRUE(verifyDetached(message, *sig, keys.publicKeyHex));

  std::string flipped = *sig;
  flipped[0] = flipped[0] == '0' ? '1' : '0';
  struct Case {
    const char* what;
    std::string message, signature, key;
  };
  const Case refused[] = {
      {"another message", R"({"files":{"a":"ac"}})", *sig, keys.publicKeyHex},
      {"another key", message, *sig, other.publicKeyHex},
      {"a changed signature", message, flipped, keys.publicKeyHex},
      {"a short signature", message, sig->substr(2), keys.publicKeyHex},
      {"not hex", message, std::string(128, 'z'), keys.publicKeyHex},
      {"no key", message, *sig, ""},
      {"no signature", message, "", keys.publicKeyHex},
  };
  for (const Case& c : refused) EXPECT_FALSE(verifyDetached(c.message, c.signature, c.key)) << c.what;
  EXPECT_FALSE(signDetached(message, "00"));
  EXPECT_FALSE(publicKeyOf(keys.publicKeyHex));
}

TEST(Signature, HexRoundTripsAndRejectsWrongLengths) {
  const std::string bytes("\x00\x7f\x80\xff", 4);
  EXPECT_EQ(toHex(bytes), "007f80ff");
  EXPECT_EQ(fromHex("007F80ff", 4), bytes);
  EXPECT_FALSE(fromHex("007f80", 4));
  EXPECT_FALSE(fromHex("007f80fg", 4));
}
