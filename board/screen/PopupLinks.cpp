#include "board/screen/PopupLinks.h"

#include "engine/core/Log.h"
#include "foundation/data/PPEconomyData.h"

namespace {

class LoggedShopAnalytics final : public ShopAnalytics {
 public:
  // Besides logging, this stores the Tracked state, so the first expenditure is marked even with
  // no analytics service.
  void trackFirstExpenditure(const std::string& item) override {
    engine::log::info("Analytics: Tracking event qe_first_expenditure ({})", item);
    PPEconomyData::setFirstExpenditureTrackingState(static_cast<int>(EnFirstExpenditureTrackingStatus::Tracked));
  }
};

class NoFriends final : public FriendsScores {
 public:
  // No request is sent and no result is delivered from here.
  void getUserFriends() override { engine::log::info("Leaderboard: no social network; no friends asked for"); }
  void getHighScores(int, const nlohmann::json&) override {}
};

class NoStartHooks final : public LevelStartHooks {
 public:
  void InitializeStartGamePopup(int, StartGamePopup&) override {}
  void setupForPGBTutorial(PGBType, StartGamePopup&) override {}
  // No value means the count is unknown, which a caller can tell from 0 stars.
  std::optional<int> chapterStarsCount() override { return std::nullopt; }
};

}  // namespace

PopupLinks::PopupLinks()
    : defaultAnalytics_(std::make_unique<LoggedShopAnalytics>()),
      defaultFriends_(std::make_unique<NoFriends>()),
      defaultStartHooks_(std::make_unique<NoStartHooks>()) {}

PopupLinks::~PopupLinks() = default;
