#pragma once
// The friends' leaderboard as the win popup fills it. LeaderBoardList is the
// board's own view (rows of rank, name and score); the online services may
// put a richer one in its place. Main thread only.
#include <vector>

#include "board/screen/LevelPopupRules.h"
#include "engine/core/Component.h"

class LeaderBoardView : public engine::Component {
 public:
  /// Shows `rows` in order, ranked 1, 2, ... in that order.
  virtual void setupData(const std::vector<level_popup_rules::LeaderBoardData>& rows) = 0;
};

class LeaderBoardList : public LeaderBoardView {
 public:
  static constexpr int kMaxRows = 5;
  static constexpr const char* kEmptyText = "Log in to see your friends' scores";

  void setupData(const std::vector<level_popup_rules::LeaderBoardData>& rows) override;
  const std::vector<level_popup_rules::LeaderBoardData>& rows() const { return rows_; }

 protected:
  void awake() override;

 private:
  void rebuild();

  std::vector<level_popup_rules::LeaderBoardData> rows_;
};
