/*
 * Draws the leaderboard as plain labels. Both awake and setupData go through rebuild, which throws
 * the old labels away and makes new ones from rows_, so the labels follow the stored rows and are
 * not edited in place. Before data arrives the list shows kEmptyText.
 */
#include "board/screen/LeaderBoardView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"
#include "foundation/ui/LayoutKit.h"

namespace lk = layout_kit;

void LeaderBoardList::awake() { rebuild(); }

void LeaderBoardList::setupData(const std::vector<level_popup_rules::LeaderBoardData>& rows) {
  rows_ = rows;
  // Ranks come from the position; a rank already in the data is overwritten.
  for (std::size_t i = 0; i < rows_.size(); ++i) rows_[i].rank = static_cast<int>(i) + 1;
  rebuild();
}

void LeaderBoardList::rebuild() {
  if (engine::GameObject* old = gameObject().find("Rows")) {
    // The new name keeps a second rebuild in the same frame from finding this dying object instead
    // of the current "Rows".
    old->setName("RowsGone");  // destroyed at the end of the frame
    old->setActive(false);
    runtime().destroy(*old);
  }
  engine::GameObject& list = lk::fill(gameObject(), "Rows");
  if (rows_.empty()) {
    lk::label(list, "Empty", kEmptyText, {0, 0}, {620, 120}, {.fontSize = 36});
    return;
  }
  const float rowHeight = 64;
  // The first of five rows sits at 64 * 4 / 2 = 128 and the fifth at -128. A shorter list still
  // starts at the top. Rows past kMaxRows stay in rows_ but get no labels.
  const float top = rowHeight * (kMaxRows - 1) / 2;
  for (std::size_t i = 0; i < rows_.size() && i < static_cast<std::size_t>(kMaxRows); ++i) {
    const auto& r = rows_[i];
    const float y = top - rowHeight * static_cast<float>(i);
    lk::label(list, "Rank", std::to_string(r.rank) + ".", {-270, y}, {80, rowHeight},
              {.fontSize = 38, .bold = true, .align = engine::TextAlign::Left});
    lk::label(list, "Name", r.name, {-40, y}, {380, rowHeight}, {.fontSize = 38, .align = engine::TextAlign::Left});
    lk::label(list, "Score", std::to_string(r.score), {250, y}, {180, rowHeight},
              {.fontSize = 38, .bold = true, .align = engine::TextAlign::Right});
  }
}
