/*
 * Supplies the desktop defaults of four economy slots and the popups that go with them.
 * registerStandInPopups fills popup paths that are still free, and the makeDefault functions at
 * the end create the services. Both ad-coin popups pretend to play a video by waiting
 * kVideoSeconds, then credit the reward through the current CoinsSystem. The plain one closes
 * after a single video, while the booster one stays open and compares the balance with the price
 * again.
 */
#include "meta/economy/desktop/StandIns.h"

#include "board/screen/AdCoinsOffer.h"
#include "board/screen/LevelPopupLayouts.h"
#include "board/screen/ShortPopups.h"
#include "engine/core/Log.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "foundation/data/PPEconomyData.h"
#include "foundation/events/GameConfiguration.h"
#include "foundation/ui/AlertPopup.h"
#include "foundation/ui/AnimatedButton.h"
#include "foundation/ui/BaseScreen.h"
#include "foundation/ui/FoundationLayouts.h"
#include "foundation/ui/LayoutKit.h"
#include "meta/economy/CoinsSystem.h"

namespace stand_ins {

void LoggedNotifications::Initialize(const GameConfiguration& config) {
  engine::log::info("Notifications: initialised ({} lives, {} s each); nothing is scheduled on this platform",
                    config.MaxLives, config.TimeToNextLife);
}

void LoggedNotifications::CancelNotification() { engine::log::info("Notifications: cancelled all"); }

void LoggedAnalytics::trackFirstExpenditure(const std::string& item) {
  engine::log::info("Analytics: Tracking event qe_first_expenditure ({})", item);
  // Stored as Tracked without reading the earlier state, so this method does not itself hold back
  // a second log line.
  PPEconomyData::setFirstExpenditureTrackingState(static_cast<int>(EnFirstExpenditureTrackingStatus::Tracked));
}

void RetryPrompt::offerRetry(BaseScreen& screen, std::function<void()> retry) {
  // The callback travels inside the setup lambda, because the popup that is to hold it is only
  // reachable when that lambda runs.
  screen.OpenPopup<RetryPopup>(RetryPopup::kPath, [retry = std::move(retry)](RetryPopup& popup) {
    if (popup.txtMessage) popup.txtMessage->text = kText;
    popup.setRetryCallback(retry);
  });
}

namespace {

/// The foundation's alert with its message set.
AlertPopup& buildAlert(engine::GameObject& g, const std::string& message) {
  AlertPopup& popup = buildAlertLayout(g);
  popup.SetText(message);
  return popup;
}

void buildAdCoins(engine::GameObject& g) {
  // Read once and captured below, so the amount promised in the text is the amount credited.
  const int reward = GameConfiguration::Shipped().RewardAdCoins;
  AlertPopup& popup =
      buildAlert(g, "Free ad coins! Watch a short\nvideo to earn " + std::to_string(reward) + " ad coins.");
  engine::Ref<AlertPopup> ref(&popup);
  popup.setupTwoButtonAlert(
      [ref, reward] {
        AlertPopup* a = ref.get();
        if (!a || a->closing()) return;
        a->SetText("Playing the video...");
        // With the button hidden, the player cannot start a second video, and earn a second
        // reward, while the first one plays.
        if (a->GOConfirmButton) a->GOConfirmButton->setActive(false);
        a->invoke(kVideoSeconds, [ref, reward] {
          // The credit comes before the popup is looked up and does not depend on it; only the
          // closing does.
          CoinsSystem::current().AddAdCoins(reward);
          if (AlertPopup* p = ref.get()) p->Close();
        });
      },
      "Watch", "Later");
}

/// The booster shop's ad-coins popup: a pretend video credits ad coins until
/// the player has the price, then the purchase goes through.
class AdCoinsForBooster final : public Popup, public AdCoinsOffer {
 public:
  engine::Ref<engine::ui::Text> message, confirmText;
  engine::Ref<engine::GameObject> confirmButton;

  // Must run before the first press: until then the cost is 0, which any balance of zero or more
  // meets, and there is no purchase to run. An empty booster name becomes "this", so the message
  // still reads as a sentence.
  void initialize(const std::string& boosterName, std::function<void()> purchase, int cost,
                  engine::SpritePtr) override {
    name_ = boosterName.empty() ? "this" : boosterName;
    purchase_ = std::move(purchase);
    cost_ = cost;
    refresh();
  }
  /// The confirm button: watch a video while short, else buy.
  void confirm() {
    // watching_ lets one video run at a time, so repeated presses cannot stack up rewards.
    if (closing() || watching_) return;
    // The balance is read afresh at each press. With a cost of 50, a balance of 30 and a reward of
    // 10, two presses play videos (40, then 50) and the third buys.
    if (CoinsSystem::ad() >= cost_) {
      // Copied out first, so the call after Close does not rely on a member of the closing popup.
      // No coins are taken here; this code only runs the callback.
      auto purchase = purchase_;
      Close();
      if (purchase) purchase();
      return;
    }
    watching_ = true;
    setMessage("Playing the video...");
    if (confirmButton) confirmButton->setActive(false);
    invoke(kVideoSeconds, [this] {
      watching_ = false;
      CoinsSystem::current().AddAdCoins(GameConfiguration::Shipped().RewardAdCoins);
      if (confirmButton) confirmButton->setActive(true);
      // Has to follow the credit, since it reads the new balance to choose between offering the
      // purchase and another video.
      refresh();
    });
  }

 private:
  void setMessage(const std::string& text) {
    if (message) message->text = text;
  }
  // Uses the same test as confirm, so the label matches what a press will do. At a cost of 50, a
  // balance of 50 shows "Buy" and 49 shows "Watch".
  void refresh() {
    const int have = CoinsSystem::ad();
    const bool enough = have >= cost_;
    setMessage(enough ? "You have the " + std::to_string(cost_) + " ad coins\nfor " + name_ + "."
                      : name_ + " costs " + std::to_string(cost_) + " ad coins;\nyou have " + std::to_string(have) +
                            ". Watch a short video?");
    if (confirmText) confirmText->text = enough ? "Buy" : "Watch";
  }

  std::string name_;
  std::function<void()> purchase_;
  int cost_ = 0;
  bool watching_ = false;
};

void buildAdCoinsForBooster(engine::GameObject& g) {
  namespace lk = layout_kit;
  engine::ui::rectOf(g).stretchToParent();
  auto& popup = g.addComponent<AdCoinsForBooster>();
  const engine::Vec2 size{880, 620};
  engine::GameObject& win = lk::popupWindow(g, size);
  popup.message = engine::Ref<engine::ui::Text>(
      &lk::label(win, "Message", "", {0, 90}, {760, 300}, {.fontSize = 48, .bold = true}));
  engine::Ref<AdCoinsForBooster> ref(&popup);
  // "Watch" is only the starting label; refresh replaces it once initialize has set the cost. Both
  // button handlers hold a Ref, so a press does nothing if the popup is gone.
  AnimatedButton& confirm = lk::button(win, "ConfirmButton", "button_green", "Watch", {-200, -190}, {340, 140}, [ref] {
    if (AdCoinsForBooster* p = ref.get()) p->confirm();
  });
  popup.confirmButton = engine::Ref<engine::GameObject>(&confirm.gameObject());
  popup.confirmText =
      engine::Ref<engine::ui::Text>(confirm.gameObject().getComponentInChildren<engine::ui::Text>(true));
  lk::button(win, "LaterButton", "button_orange", "Later", {200, -190}, {340, 140}, [ref] {
    if (AdCoinsForBooster* p = ref.get()) p->Close();
  });
}

// A path that is already taken keeps its layout, so calling registerStandInPopups twice does not
// replace anything.
void addIfMissing(engine::ui::Resources& res, const std::string& path, engine::Template layout) {
  if (!res.contains(path)) res.add(path, std::move(layout));
}

}  // namespace

void registerStandInPopups(engine::Runtime& rt) {
  auto& res = rt.service<engine::ui::Resources>();
  // The board's own function registers this layout and takes the runtime, not a template, so the
  // check is written out here instead of going through addIfMissing.
  if (!res.contains(RetryPopup::kPath)) level_popup_layouts::registerRetryPopupLayout(rt);
  addIfMissing(res, "Popups/FBLivesPopup", {"FBLivesPopup", [](engine::GameObject& g) {
                                              buildAlert(g, "Log in to ask your\nfriends for lives.");
                                            }});
  addIfMissing(res, "Popups/GetAdCoinsPopup", {"GetAdCoinsPopup", buildAdCoins});
  addIfMissing(res, kAdCoinPopupFromBoosterPath, {"AdCoinPopupFromBooster", buildAdCoinsForBooster});
}

}  // namespace stand_ins

std::unique_ptr<ILivesNotifications> ILivesNotifications::makeDefault(engine::Runtime&) {
  return std::make_unique<stand_ins::LoggedNotifications>();
}
std::unique_ptr<IEconomyAnalytics> IEconomyAnalytics::makeDefault(engine::Runtime&) {
  return std::make_unique<stand_ins::LoggedAnalytics>();
}
// The handler keeps the coin service as a bare pointer it does not own, so that pointer has to be
// set to null before the service goes away.
std::unique_ptr<IRewardedAds> IRewardedAds::makeDefault(engine::Runtime&) {
  return std::make_unique<stand_ins::KeptCoinsAds>();
}
std::unique_ptr<IRetryPrompt> IRetryPrompt::makeDefault(engine::Runtime&) {
  return std::make_unique<stand_ins::RetryPrompt>();
}
