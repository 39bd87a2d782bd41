#pragma once
// The ad-coins popup as the booster shop opens it (at kAdCoinPopupFromBoosterPath):
// it shows what the player is short of and completes the purchase once he
// has enough. The popup at that path carries a component implementing this.
#include <functional>
#include <string>

#include "engine/render/Texture.h"

inline constexpr const char* kAdCoinPopupFromBoosterPath = "Popups/AdCoinPopupFromBooster";
inline constexpr const char* kStorePopupPath = "Popups/StorePopup";
inline constexpr const char* kGetAdCoinsPopupPath = "Popups/GetAdCoinsPopup";
inline constexpr const char* kBuyLivesPopupPath = "Popups/BuyLivesPopup";

class AdCoinsOffer {
 public:
  virtual ~AdCoinsOffer() = default;
  /// `boosterName` (empty: keep the layout's text) costs `cost` ad coins;
  /// `purchase` buys it and runs after the popup has closed.
  virtual void initialize(const std::string& boosterName, std::function<void()> purchase, int cost,
                          engine::SpritePtr icon) = 0;
};
