#pragma once
// What the player is told about a chapter store answer, as the map's alert
// shows it. `fetching` shows the loading view instead and `success` nothing.
#include <optional>
#include <string_view>

#include "foundation/events/GameTypes.h"

namespace chapter_status_texts {

inline constexpr std::string_view kUnableToCheck = "Connect to intenet to check for new content";  // as spelled
inline constexpr std::string_view kInternetError = "Connect to internet to download content";
inline constexpr std::string_view kComingSoon = "New levels coming soon";
inline constexpr std::string_view kError = "There was an error in loading chapters";

/// The alert text of `status` (`error`'s for any status without its own).
std::string_view alertText(EnChapterFetchStatus status);

/// The alert to show for `status` now, or nothing: none for `success` and
/// `fetching`, and "New levels coming soon" only the first time ever (the
/// stored coming-soon flag is set when it is handed out).
std::optional<std::string_view> alertToShow(EnChapterFetchStatus status);

}  // namespace chapter_status_texts
