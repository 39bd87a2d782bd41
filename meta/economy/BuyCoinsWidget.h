#pragma once
// BuyCoinsWidget: one currency's amount (gold or ad coins) with a button that
// opens the matching shop: the store for gold, the ad-coin popup for ad
// coins, unless one is already open.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/events/GameConfiguration.h"

class CoinsSystem;

class BuyCoinsWidget : public engine::Component {
 public:
  const GameConfiguration* GameConfig = &GameConfiguration::Shipped();
  /// The runtime's coin service when null.
  CoinsSystem* coinsSystem = nullptr;
  engine::Ref<engine::ui::Text> numCoinsText;
  engine::Ref<engine::ui::Image> imgCoin;
  engine::SpritePtr refAdCoin;
  engine::SpritePtr refGoldCoin;
  /// Shows gold; else ad coins.
  bool isGoldCoinsWidget = true;

  void btnPressed();

 protected:
  void start() override;

 private:
  void show(int gold, int ad);
  CoinsSystem& coins();

  engine::ScopedConnection coinsConnection_;
};
