#pragma once
// PurchasableItem: one coin pack of the store, showing its price.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "online/device/StoreProduct.h"

class PurchasableItem : public engine::Component {
 public:
  /// The store product this entry sells (set in the layout).
  std::string productID;
  engine::Ref<engine::ui::Text> txtPrice;

  /// Shows the product's price ("₹" written "Rs "), or "Unavailable" for a
  /// product the store does not know or has no price for.
  void setupItem(const StoreProduct* product);
};
