#pragma once
// BuyBoostersPopup: the booster shop, one pack of a booster for gold coins or
// for ad coins.
//
// Buying (completePurchaseWithGoldCoins; the gold button passes true, the ad
// button false), with the price of the chosen currency:
//   short of it   gold: the coin store opens; ad coins: the ad-coins popup,
//                 whose purchase runs this buying again. Nothing is spent and
//                 the shop stays open.
//   enough        the price is spent, "CoinsPopButton" plays, the first
//                 expenditure is reported when due, the count becomes the
//                 count before + the pack (stored with an upload), the button
//                 refreshes (a pre-game toggle is switched on) and the shop
//                 closes; the in-game button then arms the booster.
// On the game screen the top canvas shows while the shop is open. Nothing is
// bought by a shop without a parent screen. Main thread only.
#include <array>

#include "board/boosters/BoosterShop.h"
#include "engine/render/Texture.h"
#include "foundation/ui/Popup.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
struct GameConfiguration;

class BuyBoostersPopup : public Popup, public BoosterShop {
 public:
  const GameConfiguration* gameConfig = nullptr;
  std::array<engine::SpritePtr, 6> IGBSprites{};
  std::array<engine::SpritePtr, 3> PGBSprites{};
  engine::Ref<engine::ui::Image> boosterImage;
  engine::Ref<engine::ui::Text> boosterNameText, boosterDescriptionText;
  engine::Ref<engine::ui::Text> txtButtonGold, txtButtonAd;
  engine::Ref<engine::ui::Text> txtBoosterGoldAmount, txtBoosterGoldCost;
  engine::Ref<engine::ui::Text> txtBoosterAdAmount, txtBoosterAdCost;
  IGBBubbleType IGBType = IGBBubbleType::ColorBomb;
  PGBType pgbType = PGBType::ExtraBubbles;  // "PGBType" would hide the type
  engine::Ref<InGameBoosterButton> IGBBoosterButton;
  engine::Ref<ButtonPGB> PGBBoosterButton;
  bool isIGBPopup = true;

  void Initialize(IGBBubbleType bubbleType, InGameBoosterButton& button) override;
  void Initialize(PGBType type, ButtonPGB& button) override;
  /// The gold button.
  void OnButtonPressed() { completePurchaseWithGoldCoins(true); }
  /// The ad-coins button.
  void btnAdPressed() { completePurchaseWithGoldCoins(false); }
  void completePurchaseWithGoldCoins(bool forGoldCoins);

 protected:
  void onPopupAwake() override;

 private:
  void fill(const char* name, const char* description, engine::SpritePtr sprite, int goldAmount, int goldPrice,
            int adAmount, int adPrice);
  const GameConfiguration& config() const;
  int storedCount() const;
  engine::SpritePtr sprite() const;
};
