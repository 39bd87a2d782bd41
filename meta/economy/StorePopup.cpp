/*
 * Runs the coin store popup as a race between the store's answer and a give-up timer, both set
 * going when the popup starts. An answer stops the timer, swaps the loader for the list and fills
 * both items. If the loader is still up when the time runs out, the popup closes and a retry is
 * offered on its parent screen.
 */
#include "meta/economy/StorePopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "foundation/sound/PlaySound.h"
#include "foundation/ui/BaseScreen.h"
#include "meta/economy/CoinsSystem.h"
#include "meta/economy/EconomyPopups.h"
#include "meta/economy/RetryPrompt.h"
#include "online/purchases/PurchaseManager.h"

CoinsSystem& StorePopup::coins() { return coinsSystem ? *coinsSystem : CoinsSystem::current(); }

bool StorePopup::loaderShown() const {
  engine::GameObject* loader = GOLoader.get();
  return loader && loader->activeSelf();
}

void StorePopup::onPopupStart() {
  coinsConnection_ = coins().Subscribe([this](int, int) {
    if (closing()) return;
    if (PlaySound* s = playSound.get()) s->Play("CoinsPopButton");
  });
  // The answer may come after the popup is gone, so the callback holds a Ref and looks the popup
  // up again instead of capturing this.
  engine::Ref<StorePopup> self(this);
  if (PurchaseManager* manager = purchaseManager.get())
    manager->InitializePurchasing([self](const IStoreController& store) {
      StorePopup* p = self.get();
      if (!p || p->closing()) {
        engine::log::info("Purchasing: the store answered after its popup closed; nothing to show");
        return;
      }
      p->onPurchaseManagerInitialized(store);
    });
  else
    engine::log::error("Purchasing: the store popup has no purchase manager");
  giveUpTimer_ = invoke(kGiveUpSeconds, [this] { giveUp(); });
}

void StorePopup::onPurchaseManagerInitialized(const IStoreController& store) {
  engine::log::info("Purchasing: Call back");
  giveUpTimer_.stop();
  if (engine::GameObject* loader = GOLoader.get()) loader->setActive(false);
  if (engine::GameObject* list = GOCoins.get()) list->setActive(true);
  for (const engine::Ref<PurchasableItem>& item : {item1, item2})
    if (PurchasableItem* it = item.get()) it->setupItem(store.withID(it->productID));
}

void StorePopup::giveUp() {
  // An answer given at once, inside onPopupStart, calls stop() before this timer exists; the timer
  // then still fires, and the hidden loader makes it end here.
  if (closing() || !loaderShown()) return;
  engine::log::info("Purchasing: the store did not answer in {} s", kGiveUpSeconds);
  // Copied to a local before Close, because the retry can run long after this popup and its
  // members are gone.
  engine::Ref<BaseScreen> screen = ParentScreen;
  Close();
  BaseScreen* s = screen.get();
  if (!s) return;
  s->runtime().use<IRetryPrompt>().offerRetry(*s, [screen] {
    if (BaseScreen* again = screen.get()) again->OpenPopup<StorePopup>(kStorePopupPath);
  });
}

void StorePopup::btnPurchaseCoinsPressed(const std::string& productID) {
  if (closing()) return;
  if (PurchaseManager* manager = purchaseManager.get()) manager->BuyConsumable(productID);
}
