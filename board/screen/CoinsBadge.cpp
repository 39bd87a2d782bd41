/*
 * Writes both balances of the purse into their texts, leaving out a text that is not attached.
 */
#include "board/screen/CoinsBadge.h"

#include <string>

#include "board/screen/CoinPurse.h"

void CoinsBadge::refresh() {
  CoinPurse& coins = runtime().use<CoinPurse>();
  if (engine::ui::Text* t = txtGold.get()) t->text = std::to_string(coins.gold());
  if (engine::ui::Text* t = txtAd.get()) t->text = std::to_string(coins.ad());
}
