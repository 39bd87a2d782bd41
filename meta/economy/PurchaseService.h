#pragma once
// The in-app purchase service as the coin store sees it: an interface slot of
// the runtime (`rt.use<IPurchaseService>()`). The purchases subsystem provides
// the real store; the default is a desktop store selling
// GameConfiguration::IapItems (desktop/DesktopStore.h).
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "online/device/StoreProduct.h"

namespace engine {
class Runtime;
}

/// The store's products, once it is initialised.
class IStoreController {
 public:
  virtual ~IStoreController() = default;
  /// The product with this store id, or null when the store does not know it
  /// or cannot sell it. An empty localizedPriceString: the store gave no price.
  virtual const StoreProduct* product(std::string_view id) const = 0;
};

/// Buys coin packs. Completed purchases credit gold through the coin service
/// and tell the player; the caller only starts them. Main thread only.
class IPurchaseService {
 public:
  virtual ~IPurchaseService() = default;
  /// Calls `onInitialized` once the store is ready: at once when it already
  /// is, later otherwise, never when initialising fails. The call may come
  /// after the caller is gone, so capture weak references only.
  virtual void InitializePurchasing(std::function<void(const IStoreController&)> onInitialized) = 0;
  /// Starts buying the consumable product `productId`; refused with a log
  /// line before initialisation or for a product the store cannot sell.
  virtual void BuyProductID(const std::string& productId) = 0;
  /// The slot's default: the desktop store (QM_STORE_DELAY applied).
  static std::unique_ptr<IPurchaseService> makeDefault(engine::Runtime& rt);
};
