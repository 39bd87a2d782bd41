#pragma once
// Layouts of the economy in the game's art: the currency bar, the lives
// popup, the coin store, the piggy bank's button and popup, and the two small
// widgets. Positions are canvas
// units of the 1080 x 1920 design.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Vec.h"

class CurrencyBar;
class BuyLivesWidget;
class BuyCoinsWidget;
class PiggyBankManager;

namespace economy_layouts {

/// The product ids the store's two entries sell.
inline constexpr const char* kStoreItem1Product = "com.quillmoor.coins.small";
inline constexpr const char* kStoreItem2Product = "com.quillmoor.coins.large";

/// Registers "Popups/BuyLivesPopup", "Popups/StorePopup" and
/// "Popups/PiggyBankPopup", and the desktop stand-ins of the popups they open
/// where no layout has their path yet.
void registerEconomyLayouts(engine::Runtime& rt);
/// Registers "Popups/PiggyBankPopup" alone.
void registerPiggyBankLayout(engine::Runtime& rt);

/// The currency bar across the top of `canvas` (anchored to its top edge).
CurrencyBar& buildCurrencyBar(engine::GameObject& canvas);
/// A lives widget centred at `pos` under `parent`.
BuyLivesWidget& buildBuyLivesWidget(engine::GameObject& parent, engine::Vec2 pos);
/// The piggy bank's map button centred at `pos` under `parent`: the pig, its
/// coins on a plate, and while full a glow with the countdown.
PiggyBankManager& buildPiggyBankButton(engine::GameObject& parent, engine::Vec2 pos);
/// A gold (or ad-coin) widget centred at `pos` under `parent`.
BuyCoinsWidget& buildBuyCoinsWidget(engine::GameObject& parent, engine::Vec2 pos, bool gold);

}  // namespace economy_layouts
