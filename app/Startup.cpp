/*
 * Claims the data directory before the game starts, and words and shows the refusal when another
 * process holds it.
 */
#include "app/Startup.h"

#include <cstdio>
#include <string>

#include "engine/os/MessageBox.h"

namespace startup {

std::string alreadyRunningText(const engine::files::Path& dataDir, std::optional<long> holder) {
  // Holder 4242 adds " (process 4242)"; an unknown holder adds nothing, and the sentence still
  // reads whole.
  std::string who = holder ? " (process " + std::to_string(*holder) + ")" : "";
  return "Quillmoor is already running" + who + " with the settings and progress in " + dataDir.string() +
         ". Switch to that window, or close it and start again.";
}

std::optional<engine::files::DirectoryLock> claimDataDir(const engine::files::Path& dataDir, bool headless,
                                                         const ShowBox& showBox) {
  auto lock = engine::files::DirectoryLock::claim(dataDir);
  // Only InUse refuses; a lock with another status goes back to the caller as it is.
  if (lock.status() != engine::files::DirectoryLock::Status::InUse) return lock;
  const std::string text = alreadyRunningText(dataDir, lock.holder());
  std::fprintf(stderr, "quillmoor: %s\n", text.c_str());
  if (!headless) (showBox ? showBox : engine::os::showErrorBox)("Quillmoor", text);
  return std::nullopt;
}

}  // namespace startup
