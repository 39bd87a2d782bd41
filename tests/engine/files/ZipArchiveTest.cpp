// Zip archives in memory: what the writer makes comes back, and every way a
// downloaded archive can be wrong is refused with a reason, never a crash.
#include <gtest/gtest.h>

#include <string>

#include "engine/files/ZipArchive.h"

using engine::files::ZipArchive;
using engine::files::ZipLimits;
using engine::files::ZipWriter;

namespace {

std::string archiveOf(std::initializer_list<std::pair<std::string, std::string>> entries, bool compress = true) {
  ZipWriter w;
  for (const auto& [name, bytes] : entries) w.add(name, bytes, compress);
  auto out = w.finish();
  EXPECT_TRUE(out);
  return out.value_or("");
}

// Replaces every occurrence of `from` by `to` (same length) in raw bytes.
std::string patched(std::string bytes, const std::string& from, const std::string& to) {
  for (std::size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + 1))
    bytes.replace(at, from.size(), to);
  return bytes;
}

}  // namespace

TEST(ZipArchive, EntriesComeBackAsWrittenInTheirOrder) {
  const std::string big(100000, 'q');
  const std::string binary("\0\x89PNG\r\n", 7);
  for (bool compress : {true, false}) {
    std::string error;
    auto zip = ZipArchive::open(
        archiveOf({{"record.json", "{\"a\":1}"}, {"data.json", big}, {"bg.png", binary}}, compress), &error);
    ASSERT_TRUE(zip) << error;
    EXPECT_EQ(zip->names(), (std::vector<std::string>{"record.json", "data.json", "bg.png"}));
    EXPECT_EQ(zip->read("record.json"), "{\"a\":1}");
    EXPECT_EQ(zip->read("data.json"), big);
    EXPECT_EQ(zip->read("bg.png"), binary);
    EXPECT_EQ(zip->declaredSize("data.json"), big.size());
    EXPECT_FALSE(zip->read("other.json", &error));
    EXPECT_EQ(error, "no entry other.json");
    EXPECT_FALSE(zip->contains("other.json"));
  }
}

TEST(ZipArchive, TheSameEntriesAlwaysGiveTheSameBytes) {
  // Packages are hashed and signed: a rebuild must not change them.
  EXPECT_EQ(archiveOf({{"a", "1"}, {"b", "22"}}), archiveOf({{"a", "1"}, {"b", "22"}}));
  EXPECT_NE(archiveOf({{"a", "1"}, {"b", "22"}}), archiveOf({{"b", "22"}, {"a", "1"}}));
}

TEST(ZipArchive, ArchivesThatAreNotWholeAreRefusedAtOpen) {
  const std::string good = archiveOf({{"a.json", std::string(5000, 'a')}, {"b.json", "bbb"}});
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty", ""},
      {"not a zip", "this is plain text, no archive"},
      {"cut in half", good.substr(0, good.size() / 2)},
      {"without its last byte", good.substr(0, good.size() - 1)},
      {"two entries of one name", patched(good, "b.json", "a.json")},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ZipArchive::open(c.bytes, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

TEST(ZipArchive, LimitsHoldBeforeAnythingIsInflated) {
  // 64 MB of zeros deflate to a few kB: the declared size is what is checked.
  const std::string bomb = archiveOf({{"big", std::string(64u << 20, '\0')}, {"small", "ok"}});
  ASSERT_LT(bomb.size(), 1u << 20);
  std::string error;
  auto zip = ZipArchive::open(bomb, &error, ZipLimits{.maxEntries = 8, .maxEntryBytes = 1 << 20});
  ASSERT_TRUE(zip) << error;
  EXPECT_FALSE(zip->read("big", &error));
  EXPECT_EQ(error, "entry big is 67108864 bytes, at most 1048576");
  EXPECT_EQ(zip->read("small"), "ok");

  EXPECT_FALSE(ZipArchive::open(archiveOf({{"1", "1"}, {"2", "2"}, {"3", "3"}}), &error, ZipLimits{.maxEntries = 2}));
  EXPECT_EQ(error, "holds 3 entries, at most 2");
}

TEST(ZipArchive, AnEntryWhoseBytesWereChangedIsRefusedWhenRead) {
  // Stored, so the change reaches the entry's bytes and only its checksum can tell.
  const std::string good = archiveOf({{"entry.json", "{\"Rows\": 12}"}}, /*compress=*/false);
  std::string error;
  auto zip = ZipArchive::open(patched(good, "\"Rows\": 12", "\"Rows\": 99"), &error);
  ASSERT_TRUE(zip) << error;
  EXPECT_FALSE(zip->read("entry.json", &error));
  EXPECT_NE(error.find("entry entry.json is damaged"), std::string::npos) << error;
}
