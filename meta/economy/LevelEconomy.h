#pragma once
// The economy behind a level's popups: the coins they spend go through the
// coin service (so the currency bar hears), a level's lives are the lives
// service's, and the shop's first expenditure is reported through the
// economy's analytics. provide() hands them to the runtime's CoinPurse,
// LifeBank and ShopAnalytics slots, owned by the runtime. Main thread only.
namespace engine {
class Runtime;
}

namespace level_economy {

void provide(engine::Runtime& rt);

}  // namespace level_economy
