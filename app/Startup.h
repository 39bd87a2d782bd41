#pragma once
// What the game does before its window opens, where the player must be told
// why it does not start.
#include <functional>
#include <optional>
#include <string>

#include "engine/files/DirectoryLock.h"

namespace startup {

/// Shows the refusal to the player besides stderr: engine::os::showErrorBox.
using ShowBox = std::function<bool(const std::string& title, const std::string& text)>;

/// Claims the data directory for this copy of the game. When another copy
/// holds it, says so (stderr, the log and, when the run has a window, a
/// message box; a headless run such as --screenshot shows none, as nobody
/// could close it) and answers none: the caller exits with status 1. A
/// directory that cannot be claimed yet (read-only without a lock file) is
/// read, and written only once its claim succeeds (DirectoryLock::mayWrite).
std::optional<engine::files::DirectoryLock> claimDataDir(const engine::files::Path& dataDir, bool headless,
                                                         const ShowBox& showBox = {});

/// The words of that refusal.
std::string alreadyRunningText(const engine::files::Path& dataDir, std::optional<long> holder);

}  // namespace startup
