#include "meta/economy/desktop/StandIns.h"

#include "engine/core/Log.h"
#include "engine/ui/Resources.h"
#include "foundation/data/PPEconomyData.h"
#include "foundation/events/GameConfiguration.h"
#include "foundation/ui/AlertPopup.h"
#include "foundation/ui/BaseScreen.h"
#include "foundation/ui/FoundationLayouts.h"
#include "meta/economy/CoinsSystem.h"

namespace stand_ins {

void LoggedNotifications::Initialize(const GameConfiguration& config) {
  engine::log::info("Notifications: initialised ({} lives, {} s each); nothing is scheduled on this platform",
                    config.MaxLives, config.TimeToNextLife);
}

void LoggedNotifications::CancelNotification() { engine::log::info("Notifications: cancelled all"); }

void LoggedAnalytics::trackFirstExpenditure(const std::string& item) {
  engine::log::info("Analytics: Tracking event qe_first_expenditure ({})", item);
  PPEconomyData::setFirstExpenditureTrackingState(static_cast<int>(EnFirstExpenditureTrackingStatus::Tracked));
}

void AlertRetryPrompt::offerRetry(BaseScreen& screen, std::function<void()> retry) {
  screen.OpenPopup<AlertPopup>("Popups/retry_popup", [retry = std::move(retry)](AlertPopup& alert) {
    alert.SetText(kText);
    engine::Ref<AlertPopup> ref(&alert);
    alert.setupTwoButtonAlert(
        [ref, retry] {
          if (AlertPopup* a = ref.get()) a->Close();
          if (retry) retry();
        },
        "Retry", "Close");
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
  const int reward = GameConfiguration::Shipped().RewardAdCoins;
  AlertPopup& popup =
      buildAlert(g, "Free ad coins! Watch a short\nvideo to earn " + std::to_string(reward) + " ad coins.");
  engine::Ref<AlertPopup> ref(&popup);
  popup.setupTwoButtonAlert(
      [ref, reward] {
        AlertPopup* a = ref.get();
        if (!a || a->closing()) return;
        a->SetText("Playing the video...");
        if (a->GOConfirmButton) a->GOConfirmButton->setActive(false);
        a->invoke(kVideoSeconds, [ref, reward] {
          CoinsSystem::current().AddAdCoins(reward);
          if (AlertPopup* p = ref.get()) p->Close();
        });
      },
      "Watch", "Later");
}

void addIfMissing(engine::ui::Resources& res, const std::string& path, engine::Template layout) {
  if (!res.contains(path)) res.add(path, std::move(layout));
}

}  // namespace

void registerStandInPopups(engine::Runtime& rt) {
  auto& res = rt.service<engine::ui::Resources>();
  addIfMissing(res, "Popups/retry_popup",
               {"retry_popup", [](engine::GameObject& g) { buildAlert(g, AlertRetryPrompt::kText); }});
  addIfMissing(res, "Popups/FBLivesPopup", {"FBLivesPopup", [](engine::GameObject& g) {
                                              buildAlert(g, "Log in to ask your\nfriends for lives.");
                                            }});
  addIfMissing(res, "Popups/GetAdCoinsPopup", {"GetAdCoinsPopup", buildAdCoins});
}

}  // namespace stand_ins
