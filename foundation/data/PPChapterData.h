#pragma once
// Chapter count, download flags and chapter sizes.
#include <cstdint>
#include <string_view>

struct PPChapterData {
  /// Chapters shipped inside the app.
  static constexpr std::int32_t localChapterCount = 5;
  /// Spelled here: the chapter bar's star total when the level was started.
  static constexpr std::string_view previousTotalStars = "previous_total_stars";

  /// Chapters the content store offers (absent 11).
  static int GetChapterCount();
  static void SetChapterCount(int n);
  static bool GetChapterDownloadStatus(int chapter);
  static void SetChapterDownloadStatus(int chapter, bool flag);
  /// localChapterCount plus the downloaded chapters that follow it without a gap (below 1000).
  static int GetDownloadedChapterCount();
  /// 0 for chapter 0, 10 for 1, 15 for 2 and 3, 20 from 4 up and for negative numbers.
  static int GetChapterLevelsCount(int chapter);
  static int getTotalStarsCount();
  static void setTotalStarsCount(int n);
};
