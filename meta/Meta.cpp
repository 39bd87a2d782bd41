#include "meta/Meta.h"

#include "meta/economy/EconomyLayouts.h"
#include "meta/economy/LevelEconomy.h"

namespace meta {

void init(engine::Runtime& rt) {
  economy_layouts::registerEconomyLayouts(rt);
  level_economy::provide(rt);
}

}  // namespace meta
