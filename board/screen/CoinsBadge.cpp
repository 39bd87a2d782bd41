/*
 * Copies both balances from the current coin link into the texts, skipping a text that is unset.
 */
#include "board/screen/CoinsBadge.h"

#include <string>

#include "board/screen/PlayLinks.h"

void CoinsBadge::refresh() {
  CoinPurse& coins = PlayLinks::current().coins();
  if (engine::ui::Text* t = txtGold.get()) t->text = std::to_string(coins.gold());
  if (engine::ui::Text* t = txtAd.get()) t->text = std::to_string(coins.ad());
}
