#pragma once
// The phone store's in-app purchase service, as the game uses it: an
// interface slot of the runtime (`rt.use<PurchasingService>()`).
//
//   ConfigurationBuilder builder = ConfigurationBuilder::Instance(StandardPurchasingModule{});
//   builder.AddProduct("com.quillmoor.coins.small", ProductType::Consumable);
//   rt.use<PurchasingService>().Initialize(listener, builder);
//
// The service answers the listener later, on the main thread: OnInitialized
// with its controller and extensions, or OnInitializeFailed. A purchase
// started through the controller ends in ProcessPurchase (a completed
// purchase; the listener answers Complete to consume it, Pending to keep it)
// or OnPurchaseFailed. A purchase not yet consumed is delivered again after
// the next initialisation. The service keeps the listener it was initialised
// with: it must live as long as the service. The slot's default is the
// desktop store (DesktopPurchasingService.h); ScriptedPurchasingService.h is
// the scripted one of the tests.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "online/device/StoreProduct.h"

namespace engine {
class Runtime;
}

enum class ProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

enum class InitializationFailureReason { PurchasingUnavailable = 0, NoProductsAvailable = 1, AppNotKnown = 2 };

enum class PurchaseFailureReason {
  PurchasingUnavailable = 0,
  ExistingPurchasePending = 1,
  ProductUnavailable = 2,
  SignatureInvalid = 3,
  UserCancelled = 4,
  PaymentDeclined = 5,
  DuplicateTransaction = 6,
  Unknown = 7,
};

/// A completed purchase handled by the game: Complete consumes it; Pending
/// keeps it with the store, which delivers it again later.
enum class PurchaseProcessingResult { Complete = 0, Pending = 1 };

/// The store's standard purchasing module (the only one the game uses).
struct StandardPurchasingModule {};

struct ProductDefinition {
  std::string id;
  ProductType type = ProductType::Consumable;
};

/// The products to initialise the store with, in the order they were added.
class ConfigurationBuilder {
 public:
  static ConfigurationBuilder Instance(StandardPurchasingModule) { return ConfigurationBuilder{}; }
  ConfigurationBuilder& AddProduct(std::string id, ProductType type) {
    products.push_back({std::move(id), type});
    return *this;
  }
  std::vector<ProductDefinition> products;
};

/// The store's products once it is initialised, and purchases.
class IStoreController {
 public:
  virtual ~IStoreController() = default;
  /// The product with this store id, or null when the store does not know it.
  /// An empty localizedPriceString: the store gave no price.
  virtual const StoreProduct* withID(std::string_view id) const = 0;
  /// Starts buying `product` (one the controller gave); the outcome comes
  /// through ProcessPurchase or OnPurchaseFailed.
  virtual void InitiatePurchase(const StoreProduct& product) = 0;
};

/// The Apple store's own calls.
class IAppleExtensions {
 public:
  virtual ~IAppleExtensions() = default;
  /// Asks the store to deliver every earlier purchase again (through
  /// ProcessPurchase); `done` tells whether the request went through.
  virtual void RestoreTransactions(std::function<void(bool ok)> done) = 0;
};

class IExtensionProvider {
 public:
  virtual ~IExtensionProvider() = default;
  /// The Apple extensions; null on every other store.
  virtual IAppleExtensions* apple() = 0;
};

/// What the store tells the game. Main thread only.
class IStoreListener {
 public:
  virtual ~IStoreListener() = default;
  virtual void OnInitialized(IStoreController& controller, IExtensionProvider& extensions) = 0;
  virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
  /// A completed purchase of `product` (its transaction id and receipt set).
  virtual PurchaseProcessingResult ProcessPurchase(const StoreProduct& product) = 0;
  virtual void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) = 0;
};

class PurchasingService {
 public:
  virtual ~PurchasingService() = default;
  /// Starts initialising with the builder's products; answers `listener`
  /// later. The listener must outlive the service.
  virtual void Initialize(IStoreListener& listener, const ConfigurationBuilder& builder) = 0;
  /// The platform's name as the restore log line shows it ("Linux", "iOS").
  virtual std::string platformName() const = 0;
  /// The slot's default: the desktop store (QM_STORE_DELAY and QM_STORE_FAIL applied).
  static std::unique_ptr<PurchasingService> makeDefault(engine::Runtime& rt);
};

namespace purchasing_service {

/// The reason's name, for log lines ("UserCancelled").
std::string_view reasonName(InitializationFailureReason reason);
std::string_view reasonName(PurchaseFailureReason reason);

}  // namespace purchasing_service
