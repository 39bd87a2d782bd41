/*
 * Checks a disk cache that stores byte strings under a group name and a 64-bit key, and the byte
 * formats for images and audio clips. The cache tests work in temporary directories: they write
 * entries, read them back, and overwrite the files behind the cache to see bad entries refused,
 * counted and deleted. The format tests work on strings in memory, including truncated and
 * malformed ones.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/files/BakeCache.h"
#include "engine/render/ImageBytes.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

// Binary mode keeps the bytes exact. A file that cannot be opened gives an empty string.
std::string slurp(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

void spit(const std::filesystem::path& p, const std::string& data) {
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f << data;
}

TEST(BakeCache, EntriesComeBackAsWritten) {
  qmtest::TempDir tmp;
  BakeCache cache(tmp.path() / "cache");
  const std::uint64_t key = cacheKey({"art", "bubble_red", "code-1"});
  EXPECT_FALSE(cache.read("art", key)) << "nothing yet";
  // The length is given because the data begins with a zero byte: three control bytes and the 8
  // characters of " painted" make 11.
  std::string bytes("\0\1\2 painted", 11);
  ASSERT_TRUE(cache.write("art", key, bytes));
  EXPECT_EQ(cache.read("art", key), bytes);
  // The read before the write found nothing and does not count as a hit.
  EXPECT_EQ(cache.hits(), 1);
  EXPECT_NE(key, cacheKey({"art", "bubble_red", "code-2"})) << "other code, other key";
  EXPECT_NE(cacheKey({"ab", "c"}), cacheKey({"a", "bc"})) << "parts are kept apart";
}

TEST(BakeCache, DamagedOrForeignFilesAreIgnoredAndRemoved) {
  qmtest::TempDir tmp;
  BakeCache cache(tmp.path());
  const std::uint64_t key = 42, other = 43;
  ASSERT_TRUE(cache.write("sound", key, "a fine entry"));
  ASSERT_TRUE(cache.write("sound", other, "another entry"));
  const std::string good = slurp(cache.pathOf("sound", key));
  struct Damage {
    const char* what;
    std::string bytes;
  };
  std::string flipped = good;
  // XOR with a nonzero mask is certain to change the byte, whatever it was, while the file's
  // length stays the same.
  flipped[good.size() / 2] ^= 0x40;
  const std::vector<Damage> cases = {
      {"a flipped byte", flipped},
      {"cut short", good.substr(0, good.size() - 5)},
      {"empty", ""},
      {"another entry's file under this name", slurp(cache.pathOf("sound", other))},
      {"not an entry at all", "hello"},
  };
  for (const Damage& d : cases) {
    SCOPED_TRACE(d.what);
    // Written anew for each case, since the read in the previous round deleted the file. The other
    // entry's file is intact in itself, so it can be refused only because it does not belong to
    // this key.
    spit(cache.pathOf("sound", key), d.bytes);
    const int before = cache.rejected();
    EXPECT_FALSE(cache.read("sound", key));
    EXPECT_EQ(cache.rejected(), before + 1);
    EXPECT_FALSE(std::filesystem::exists(cache.pathOf("sound", key))) << "removed, to be made again";
  }
  EXPECT_EQ(cache.read("sound", other), "another entry");
}

TEST(BakeCache, AnUnwritableCacheFailsSoft) {
  qmtest::TempDir tmp;
  spit(tmp.path() / "file", "x");  // a file where the directory should be: fails even as root
  BakeCache cache(tmp.path() / "file" / "cache");
  EXPECT_FALSE(cache.write("art", 1, "bytes"));
  EXPECT_FALSE(cache.read("art", 1));
  // An empty directory turns the cache off, so writes fail without touching the disk.
  BakeCache off({});
  EXPECT_FALSE(off.enabled());
  EXPECT_FALSE(off.write("art", 1, "bytes"));
}

TEST(BakeCache, PruneKeepsOnlyTheCurrentKeys) {
  qmtest::TempDir tmp;
  BakeCache cache(tmp.path());
  for (std::uint64_t k : {1, 2, 3}) cache.write("art", k, "x");
  cache.prune("art", {2});
  EXPECT_FALSE(cache.contains("art", 1));
  EXPECT_TRUE(cache.contains("art", 2));
  EXPECT_FALSE(cache.contains("art", 3));
}

TEST(BakeCache, DirectoryFollowsXdgCacheHome) {
  const char* old = std::getenv("XDG_CACHE_HOME");
  // Copied at once, because the setenv() calls below may invalidate the pointer from getenv().
  std::string saved = old ? old : "";
  ::setenv("XDG_CACHE_HOME", "/somewhere/cache", 1);
  EXPECT_EQ(BakeCache::defaultDir("quillmoor"), std::filesystem::path("/somewhere/cache/quillmoor"));
  ::setenv("XDG_CACHE_HOME", "relative/ignored", 1);
  if (const char* home = std::getenv("HOME")) {
    // A relative XDG_CACHE_HOME is ignored, and the directory falls back to .cache under the home
    // directory.
    EXPECT_EQ(BakeCache::defaultDir("quillmoor"), std::filesystem::path(home) / ".cache" / "quillmoor");
  }
  // Puts the variable back as it was, unset included, for later tests in the same process.
  if (old)
    ::setenv("XDG_CACHE_HOME", saved.c_str(), 1);
  else
    ::unsetenv("XDG_CACHE_HOME");
}

TEST(BakeCache, ImagesAndClipsRoundTrip) {
  Image img(3, 2);
  // Gives each of the 6 pixels its own value, so swapped or repeated pixels would fail the
  // comparison.
  for (std::size_t i = 0; i < img.pixels.size(); ++i) img.pixels[i] = 0x01020304u * static_cast<std::uint32_t>(i + 1);
  std::string bytes;
  // Placed first so that the image does not begin at offset 0, which tests that the readers go on
  // from pos.
  bake::putFloat(bytes, 2.5f);
  appendImageBytes(bytes, img);
  std::size_t pos = 0;
  EXPECT_EQ(bake::getFloat(bytes, pos), 2.5f);
  auto back = readImageBytes(bytes, pos);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->pixels, img.pixels);
  EXPECT_EQ(pos, bytes.size());
  // Skips the 4 bytes of the float again, so the shortened image is read from its true start.
  pos = 4;
  EXPECT_FALSE(readImageBytes(bytes.substr(0, bytes.size() - 1), pos)) << "truncated";

  AudioClip clip("Pop", {1, -2, 3, -4}, 22050, 2);
  auto c = AudioClip::fromBytes(clip.toBytes(), "Pop");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->samples(), clip.samples());
  EXPECT_EQ(c->sampleRate(), 22050);
  EXPECT_EQ(c->channels(), 2);
  EXPECT_FALSE(AudioClip::fromBytes("junk", "Pop"));
  auto hollow = AudioClip::fromBytes(clip.toBytes(), "Pop", false);
  ASSERT_TRUE(hollow);
  EXPECT_FALSE(hollow->hasSamples());
  // The samples are left out, but the length is still known: 4 samples in 2 channels are 2 frames.
  EXPECT_EQ(hollow->frameCount(), 2u);
  EXPECT_DOUBLE_EQ(hollow->lengthSeconds(), clip.lengthSeconds());
}

TEST(BakeCache, AClipWhoseSampleCountWrapsIsRefused) {
  // Crafted with a valid checksum: 2^63 + 2 samples of two bytes each wrap
  // to the four bytes that follow, which once allocated 2^63 samples.
  const std::uint32_t head[2] = {22050, 1};
  // Doubling this count gives 2^64 + 4, which is 4 in 64 bits. A size check made after the
  // multiplication would therefore accept it.
  const std::uint64_t n = (1ull << 63) + 2;
  std::string bytes(reinterpret_cast<const char*>(head), sizeof head);
  bytes.append(reinterpret_cast<const char*>(&n), sizeof n);
  bytes.append("\1\0\2\0", 4);
  EXPECT_FALSE(AudioClip::fromBytes(bytes, "Pop"));
  // The count must also be refused when no samples are asked for, since lengths are derived from
  // it.
  EXPECT_FALSE(AudioClip::fromBytes(bytes, "Pop", false));
}

}  // namespace
