#pragma once
// The player's gold and ad coins as texts, read from the coin link whenever
// shown and every frame while shown (a purchase over the popups shows at once).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class CoinsBadge : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> txtGold, txtAd;

  void refresh();

 protected:
  void onEnable() override { refresh(); }
  void update(float) override { refresh(); }
};
