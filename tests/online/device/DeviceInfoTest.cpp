/*
 * Checks that the device id is made on first request, kept in the data directory with owner-only
 * access, and replaced when the stored file holds no valid id.
 */
#include <gtest/gtest.h>

#include "engine/files/Paths.h"
#include "online/device/DeviceInfo.h"
#include "tests/support/TempDir.h"

namespace {

TEST(DeviceInfo, TheIdIsMadeOnceAndKeptPrivately) {
  qmtest::DataDirOverride dataDir;
  const std::string id = DeviceInfo::deviceUniqueIdentifier();
  EXPECT_EQ(id.size(), 36u);
  EXPECT_EQ(DeviceInfo::deviceUniqueIdentifier(), id);
  EXPECT_EQ(qmtest::modeOf(dataDir.dir() / DeviceInfo::kDeviceIdFile), 0600u);
  // The newer override takes effect while the first is still alive, so no stored id is found.
  qmtest::DataDirOverride other;
  EXPECT_NE(DeviceInfo::deviceUniqueIdentifier(), id) << "another installation, another id";
}

TEST(DeviceInfo, ADamagedIdFileIsReplaced) {
  qmtest::DataDirOverride dataDir;
  ASSERT_TRUE(engine::files::ensureDir(dataDir.dir()));
  ASSERT_TRUE(engine::files::writeFileAtomic(dataDir.dir() / DeviceInfo::kDeviceIdFile, "../../etc\n"));
  const std::string id = DeviceInfo::deviceUniqueIdentifier();
  EXPECT_EQ(id.size(), 36u);
  // The file holds the id and a newline.
  EXPECT_EQ(engine::files::readFile(dataDir.dir() / DeviceInfo::kDeviceIdFile), id + "\n");
}

TEST(DeviceInfo, TheDesktopIsOthers) { EXPECT_EQ(DeviceInfo::osType(), "Others"); }

}  // namespace
