#pragma once
// A modal message for what the player must read before the program ends (a
// refused start), shown without a game window. Headless, or with no display,
// nothing is shown and the caller's own output (stderr, the log) is all.
#include <string>

namespace engine::os {

/// Shows an error box with `title` and `text` and waits for it to be closed.
/// False when none could be shown.
bool showErrorBox(const std::string& title, const std::string& text);

}  // namespace engine::os
