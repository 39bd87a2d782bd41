#pragma once
// The piggy bank's state as its map button and popup show it, from the
// stored coins alone. Pure functions.
//
//   coins   state    map text   popup description     buy button  pig
//   0-19    filling  "07 / 70"  kDescriptionFilling   hidden      normal, with the bar
//   20-69   buyable  "35 / 70"  kDescriptionCharged   shown       normal, with the bar
//   70      full     "FULL"     kDescriptionFull      shown       full, no bar
// The last call (the window over) looks full, with its own line, whatever the coins.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace piggy_bank_state {

inline constexpr const char* kFull = "FULL";
inline constexpr const char* kUnavailable = "Unavailable";
inline constexpr const char* kDescriptionFilling =
    "Beat levels to put gold coins in the Piggy Bank! Open Piggy Bank anytime when you have collected at least 20 "
    "Gold Coins.";
inline constexpr const char* kDescriptionCharged =
    "Piggy Bank Charged! \nOpen your Piggy Bank now or keep earning stars to save extra Gold Coins.";
inline constexpr const char* kDescriptionFull =
    "Your Piggy Bank is Full! \nYou can now buy your Piggy Bank to get all the Gold Coins you have collected!";

/// At the capacity (70): the window runs and the full look shows.
bool isFull(int coins);
/// Enough to buy (20).
bool isBuyable(int coins);
/// The popup's description for `coins`.
std::string_view description(int coins);
/// The map button's text: "{0:00} / {1:00}" with the coins and 70, or "FULL".
std::string coinText(int coins);
/// "{0:00}:{1:00}:{2:00}" of hours, minutes and seconds, each part at least 0
/// (a negative span reads "00:00:00"; 100 hours read "100:00:00").
std::string timerText(std::int64_t seconds);
/// Seconds left of the 48-hour window after `elapsedSeconds` (negative once over).
std::int64_t secondsLeft(std::int64_t elapsedSeconds);
/// The buy button's text from the store's price: "Open " + the price with
/// every "₹" written "Rs "; "Unavailable" without a product or price.
std::string buyText(const std::optional<std::string>& localizedPrice);

/// What the popup shows.
struct PopupLook {
  std::string_view description = kDescriptionFilling;
  float fill = 0;  ///< coins / 70, 0 to 1
  bool buyShown = false;
  bool progressShown = true;  ///< the bar and the normal pig
  bool fullPigShown = false;
  bool lastCallTextShown = false;
  bool operator==(const PopupLook&) const = default;
};
/// The popup's look for `coins`, normal or last call.
PopupLook popupLook(int coins, bool lastCall);

}  // namespace piggy_bank_state
