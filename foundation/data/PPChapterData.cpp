/*
 * Keeps the chapter count, per-chapter download flags and a star total in the preference store,
 * and derives how many chapters are present from those flags.
 */
#include "foundation/data/PPChapterData.h"

#include "engine/store/Store.h"
#include "foundation/data/PPConstants.h"

namespace {
using K = PPConstants;
// Exclusive bound: the last chapter probed is 999, so damaged or excessive flags cannot make the
// scan endless.
constexpr int kChapterScanLimit = 1000;
}  // namespace

int PPChapterData::GetChapterCount() { return engine::prefs().getInt(K::chapterCount, 11); }
void PPChapterData::SetChapterCount(int n) { engine::prefs().setInt(K::chapterCount, n); }

bool PPChapterData::GetChapterDownloadStatus(int chapter) {
  return engine::prefs().getInt(K::withNumber(K::chapterDownloadStatusNumberPrefix, chapter)) == 1;
}
void PPChapterData::SetChapterDownloadStatus(int chapter, bool flag) {
  engine::prefs().setInt(K::withNumber(K::chapterDownloadStatusNumberPrefix, chapter), flag ? 1 : 0);
}

int PPChapterData::GetDownloadedChapterCount() {
  // Stops at the first gap: with 6, 7 and 9 flagged the result is 7.
  int n = localChapterCount;
  while (n + 1 < kChapterScanLimit && GetChapterDownloadStatus(n + 1)) ++n;
  return n;
}

int PPChapterData::GetChapterLevelsCount(int chapter) {
  switch (chapter) {
    case 0: return 0;
    case 1: return 10;
    case 2:
    case 3: return 15;
    default: return 20;
  }
}

int PPChapterData::getTotalStarsCount() { return engine::prefs().getInt(previousTotalStars); }
void PPChapterData::setTotalStarsCount(int n) { engine::prefs().setInt(previousTotalStars, n); }
