/*
 * Shows the lives count and the time to the next life as the lives service reports them, and opens
 * the lives popup on a press.
 */
#include "meta/economy/BuyLivesWidget.h"

#include "engine/core/Runtime.h"
#include "foundation/data/PPLivesData.h"
#include "foundation/ui/BaseScreen.h"
#include "meta/economy/BuyLivesPopup.h"
#include "meta/economy/EconomyPopups.h"
#include "meta/economy/EconomyText.h"

namespace {
void setText(const engine::Ref<engine::ui::Text>& t, const std::string& s) {
  if (engine::ui::Text* text = t.get()) text->text = s;
}
}  // namespace

void BuyLivesWidget::start() {
  if (!freeLivesChecker) freeLivesChecker = engine::Ref<CheckForFreeLives>(findLivesService(runtime()));
  // Drawn before the service is checked, so the stored count appears even in a scene without one;
  // nothing updates it then.
  setText(numLivesText, std::to_string(PPLivesData::getLivesCount()));
  CheckForFreeLives* lives = freeLivesChecker.get();
  if (!lives) return;
  const int maxLives = GameConfig->MaxLives;
  lives_ = lives->Subscribe(
      [this](CheckForFreeLives::Seconds left, int n) {
        setText(timeToNextLifeText, economy_text::formatCountdown(left));
        setText(numLivesText, std::to_string(n));
      },
      [this, maxLives](int n) {
        // A finish below the cap comes just before a life is added, so the text stays blank until
        // the next countdown reports.
        setText(timeToNextLifeText, n >= maxLives ? economy_text::kFull : "");
        setText(numLivesText, std::to_string(n));
      });
}

void BuyLivesWidget::btnPressed() {
  BaseScreen* screen = runtime().findFirst<BaseScreen>();
  if (!screen || isPopupOpen<BuyLivesPopup>(*screen)) return;
  // The setup callback holds its own copy of the reference and so does not depend on this widget.
  engine::Ref<CheckForFreeLives> lives = freeLivesChecker;
  screen->OpenPopup<BuyLivesPopup>(kBuyLivesPopupPath, [lives](BuyLivesPopup& p) { p.livesChecker = lives; });
}
