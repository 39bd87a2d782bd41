#pragma once
// A modal message for what the player must read before the program ends (a
// refused start), shown without a game window. Headless, or with no display,
// nothing is shown and the caller's own output (stderr, the log) is all.
#include <string>
#include <string_view>

namespace engine::os {

/// Columns of a message box's lines: the box does not wrap text itself.
inline constexpr std::size_t kMessageBoxColumns = 60;

/// Shows an error box with `title` and `text` (wrapped at kMessageBoxColumns)
/// and waits for it to be closed. False when none could be shown.
bool showErrorBox(const std::string& title, const std::string& text);

/// `text` broken into lines of at most `columns` characters at spaces; a word
/// longer than a line is cut. Line breaks already in `text` are kept.
std::string wrapText(std::string_view text, std::size_t columns);

}  // namespace engine::os
