/*
 * Supplies the device id and the platform name. With a data directory, the id is read from its
 * file on each call, checked for shape, and made and stored anew when missing or malformed.
 */
#include "online/device/DeviceInfo.h"

#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid_io.hpp>
#include <cctype>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/files/Paths.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace {

std::string newId() { return boost::uuids::to_string(boost::uuids::random_generator()()); }

// A kept id is 8-4-4-4-12 hex digits; anything else is made again.
bool looksLikeId(const std::string& s) {
  if (s.size() != 36) return false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // The dashes follow from the group lengths: 8, then 8 + 1 + 4 = 13, 18 and 23.
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? s[i] != '-' : !std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
  }
  return true;
}

}  // namespace

std::string DeviceInfo::deviceUniqueIdentifier() {
  const auto dir = engine::files::dataDir();
  if (dir.empty()) {
    static std::once_flag logged;
    // A function-local static is initialised once, even with several threads, so each call that
    // finds no directory returns the same id.
    static const std::string processId = newId();
    std::call_once(logged, [] { engine::log::warn("Device: no data directory; the device id lasts for this run"); });
    return processId;
  }
  const auto file = dir / kDeviceIdFile;
  if (auto text = engine::files::readFile(file)) {
    // The file is written with a final newline; untrimmed, the text would be 37 characters long
    // and fail the length check.
    std::string id = *text;
    while (!id.empty() && std::isspace(static_cast<unsigned char>(id.back()))) id.pop_back();
    if (looksLikeId(id)) return id;
    engine::log::warn("Device: {} does not hold a device id; making a new one", file.string());
  }
  std::string id = newId();
  engine::files::writeFileAtomic(file, id + "\n");
  return id;
}

// Chosen at compile time; macOS also defines __APPLE__ but not as an iPhone target, so it gives
// "Others".
std::string DeviceInfo::osType() {
#if defined(__ANDROID__)
  return "Android";
#elif defined(__APPLE__) && TARGET_OS_IPHONE
  return "iOS";
#else
  return "Others";
#endif
}
