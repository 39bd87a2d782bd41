#pragma once
// Board play's start in a runtime, once, after the foundation's: the level
// popups' layouts. The services board play reaches outside itself are
// interface slots with defaults (board/screen: LevelSource, LifeBank,
// CoinPurse, LevelFlowAnalytics, TutorialHooks, ShopAnalytics, FriendsScores,
// LevelStartHooks); the assembly provides the game's. Main thread only.
namespace engine {
class Runtime;
}

namespace board {

void init(engine::Runtime& rt);

}  // namespace board
