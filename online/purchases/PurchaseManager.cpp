/*
 * Forwards each popup's calls to the runtime's shared PurchaseListener, so the component itself
 * holds no store state.
 */
#include "online/purchases/PurchaseManager.h"

#include "engine/core/Ref.h"
#include "online/purchases/PurchaseListener.h"

void PurchaseManager::InitializePurchasing(std::function<void(IStoreController&)> callback) {
  // The listener may keep the callback beyond this component's life, so the lambda tests a Ref
  // instead of relying on `this`.
  engine::Ref<PurchaseManager> self(this);
  PurchaseListener::of(runtime()).initialize(*gameConfiguration, [self, cb = std::move(callback)](IStoreController& c) {
    if (self.get() && cb) cb(c);
  });
}

bool PurchaseManager::IsInitialized() const { return PurchaseListener::of(runtime()).initialized(); }

void PurchaseManager::BuyProductID(const std::string& productId) { PurchaseListener::of(runtime()).buy(productId); }

void PurchaseManager::RestorePurchases() { PurchaseListener::of(runtime()).restore(); }
