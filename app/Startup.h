#pragma once
// What the game does before its window opens, where the player must be told
// why it does not start.
#include <optional>

#include "engine/files/DirectoryLock.h"

namespace startup {

/// Claims the data directory for this copy of the game. When another copy
/// holds it, says so (stderr, the log and, with a display, a message box) and
/// answers none: the caller exits with status 1. A directory that cannot be
/// claimed (none, or read-only without a lock file) is used unclaimed.
std::optional<engine::files::DirectoryLock> claimDataDir(const engine::files::Path& dataDir);

/// The words of that refusal.
std::string alreadyRunningText(const engine::files::Path& dataDir, std::optional<long> holder);

}  // namespace startup
