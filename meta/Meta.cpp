#include "meta/Meta.h"

#include "meta/chapters/ChapterAssetsManager.h"
#include "meta/economy/EconomyLayouts.h"
#include "meta/economy/LevelEconomy.h"

namespace meta {

void init(engine::Runtime& rt) {
  economy_layouts::registerEconomyLayouts(rt);
  level_economy::provide(rt);
  // Chapter content, shipped and downloaded: the game's levels come from it.
  ChapterAssetsManager::Instance();
}

}  // namespace meta
