/*
 * Makes the desktop store the default purchase service and turns failure reasons into fixed names
 * for the log.
 */
#include "online/purchases/PurchasingService.h"

#include "online/purchases/DesktopPurchasingService.h"

std::unique_ptr<PurchasingService> PurchasingService::makeDefault(engine::Runtime& rt) {
  // The environment settings are taken here, when the default is made, and handed to the new
  // service.
  return std::make_unique<DesktopPurchasingService>(rt, DesktopPurchasingService::settingsFromEnvironment());
}

namespace purchasing_service {

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// new reason without a name. The final return serves values outside the enumerators.
std::string_view reasonName(InitializationFailureReason reason) {
  switch (reason) {
    case InitializationFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case InitializationFailureReason::NoProductsAvailable: return "NoProductsAvailable";
    case InitializationFailureReason::AppNotKnown: return "AppNotKnown";
  }
  return "Unknown";
}

std::string_view reasonName(PurchaseFailureReason reason) {
  switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled: return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown: return "Unknown";
  }
  return "Unknown";
}

}  // namespace purchasing_service
