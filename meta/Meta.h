#pragma once
// The meta game's start in a runtime, once, after board play's and the online
// services': the economy's layouts (with desktop stand-ins for the popups it
// opens but does not own), the economy behind a level's popups
// (economy/LevelEconomy.h), and the chapter content store, which provides the
// game's levels (chapters/ChapterAssetsManager.h). Main thread only.
namespace engine {
class Runtime;
}

namespace meta {

void init(engine::Runtime& rt);

}  // namespace meta
