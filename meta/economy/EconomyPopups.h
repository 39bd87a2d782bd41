#pragma once
// The popup paths the economy opens, and whether one is already open.
#include <string_view>

#include "foundation/ui/BaseScreen.h"

inline constexpr const char* kBuyLivesPopupPath = "Popups/BuyLivesPopup";
inline constexpr const char* kStorePopupPath = "Popups/StorePopup";
inline constexpr const char* kGetAdCoinsPopupPath = "Popups/GetAdCoinsPopup";
inline constexpr const char* kFBLivesPopupPath = "Popups/FBLivesPopup";

/// A popup of type T is open (on the stack and not closing) on `screen`.
template <class T>
bool isPopupOpen(const BaseScreen& screen) {
  for (Popup* p : screen.CurrentPopups())
    if (dynamic_cast<T*>(p) && !p->closing()) return true;
  return false;
}

/// A popup made from the layout at `path` is open on `screen` (for popups
/// whose type lives elsewhere). A layout's object takes the name of the
/// path's last part ("Popups/GetAdCoinsPopup" makes "GetAdCoinsPopup").
bool isPopupOpenAt(const BaseScreen& screen, std::string_view path);
