#pragma once
// A bought product as the phone's store reports it: what analytics and the
// purchase report to the game server read.
#include <string>

struct StoreProduct {
  /// The product's store id ("com.quillmoor.coins.small").
  std::string storeId;
  /// The id the platform's own store knows it by (often the same).
  std::string storeSpecificId;
  /// The store offers it for sale now.
  bool availableToPurchase = true;
  std::string transactionID;
  /// The store receipt; a secret: never logged.
  std::string receipt;
  /// The price as the store formats it for the player ("$0.99", "80,00 €").
  std::string localizedPriceString;
  /// The price as decimal text with a '.' separator ("0.99", "80").
  std::string localizedPrice;
  /// ISO 4217 code ("USD").
  std::string isoCurrencyCode;
};
