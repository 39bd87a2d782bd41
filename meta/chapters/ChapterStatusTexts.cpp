/*
 * Turns a fetch status into alert wording; alertToShow decides whether anything appears and leaves
 * the statuses it does not handle itself to alertText.
 */
#include "meta/chapters/ChapterStatusTexts.h"

#include "foundation/data/PPLevelData.h"

namespace chapter_status_texts {

std::string_view alertText(EnChapterFetchStatus status) {
  switch (status) {
    case EnChapterFetchStatus::unableToCheck: return kUnableToCheck;
    case EnChapterFetchStatus::internetError: return kInternetError;
    case EnChapterFetchStatus::comingSoon: return kComingSoon;
    default: return kError;
  }
}

std::optional<std::string_view> alertToShow(EnChapterFetchStatus status) {
  switch (status) {
    case EnChapterFetchStatus::success:
    case EnChapterFetchStatus::fetching: return std::nullopt;
    case EnChapterFetchStatus::comingSoon:
      // The flag is tested before it is set, so a second comingSoon yields nothing; alertText
      // neither reads nor sets it.
      if (PPLevelData::getComingSoonPopupStatus()) return std::nullopt;
      PPLevelData::setComingSoonPopupStatus(true);
      return kComingSoon;
    default: return alertText(status);
  }
}

}  // namespace chapter_status_texts
