#pragma once
// What the game server is told about the device.
#include <string>

struct DeviceInfo {
  static constexpr const char* kDeviceIdFile = "device-id";

  /// The device's unique id. On the desktop a random UUID made at first use
  /// and kept in <data dir>/device-id (mode 0600), so it survives a reset of
  /// the settings; without a data directory, one per process (logged).
  static std::string deviceUniqueIdentifier();
  /// "iOS", "Android", or "Others" on every other platform.
  static std::string osType();
};
