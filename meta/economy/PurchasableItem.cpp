/*
 * Turns a store product into label text; a null product and an empty price string take the same
 * fallback, and a missing label skips only the display.
 */
#include "meta/economy/PurchasableItem.h"

#include "engine/core/Log.h"
#include "meta/economy/EconomyText.h"

void PurchasableItem::setupItem(const StoreProduct* product) {
  const std::string price = product && !product->localizedPriceString.empty() ? product->localizedPriceString
                                                                              : std::string(economy_text::kUnavailable);
  engine::log::info("Purchasing Itm: Price string is {}", price);
  if (engine::ui::Text* t = txtPrice.get()) t->text = economy_text::displayPrice(price);
}
